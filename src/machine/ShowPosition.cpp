/*
 * Formats the machine positions and hands them to the operator screen by label name. The main
 * routine picks the measured or the current position, lets the independent Z replace the Z value
 * when that axis is in use, and may also add the point to the drawn path. The other two
 * interpolators are shown only while the service dialog is open.
 */
#include "machine/ShowPosition.h"

#include "base/AppState.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "job/view/PathBuffers.h"
#include "machine/indepz/IndepZState.h"
#include "machine/monitors/MonitorHooks.h"
#include "machine/io/OutputStates.h"
#include "machine/Positions.h"

namespace tolvex {
namespace {

std::string HeightText(long double h) { return FormatFixed3(h) + " (mm)"; }

}  // namespace

std::string PositionText(const AxisPos4& pos) {
    return TrimLeft(FormatFixed3(pos.X)) + ";" + TrimLeft(FormatFixed3(pos.Y)) + ";" + TrimLeft(FormatFixed3(pos.Z)) +
           ";" + TrimLeft(FormatFixed3(pos.A));
}

void ShowPosition() {
    const TGlob& g = Glob;
    // A copy, so putting another Z in below leaves the shared position as it was.
    AxisPos4 pos = PmonActive ? ScalePosMm : CurPosMm;
    if (g.IndepZUse) {
        if (g.MainPanelPlasmaSet) {
            const long double h = IndepZPosMm - IndepZCalPos;
            Op().Show("LbThcheight", HeightText(h));
            if (OutputStates.IndepZOn) {
                if (h > IndepZHeightMax) {
                    IndepZHeightMax = h;
                    Op().Show("LbThcMax", HeightText(h));
                }
                // Tested apart from the maximum, so one reading can set both limits after they
                // were reset.
                if (h < IndepZHeightMin) {
                    IndepZHeightMin = h;
                    Op().Show("LbThcMin", HeightText(h));
                }
            }
        }
        // From here the text and the drawn point both use this Z.
        pos.Z = IndepZPosMm;
    }
    Op().Show("ViewPos", PositionText(pos));
    // The executed path is drawn where the tool tip was, as the job's own path is.
    if (g.GLDrawPathDone) GlAddDonePoint(pos.X, pos.Y, pos.Z - g.ToolLengthCorr);
}

void ShowPositionIp2() {
    if (UiMode == UiServiceDialog) Op().Show("ViewPosIp2", PositionText(PosIp2Mm));
}

void ShowPositionIp3() {
    if (UiMode == UiServiceDialog) Op().Show("ViewPosIp3", PositionText(PosIp3Mm));
}

}  // namespace tolvex
