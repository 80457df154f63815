/*
 * Turns the position globals into texts and hands them to the operator seam. ShowPosition settles
 * on one set of coordinates, which both the position text and the executed path then use, updates
 * the torch-height extremes on the way and ends with the run times. Positions are taken as they
 * stand, so a caller refreshes them first.
 */
#include "machine/moves/ShowPosition.h"

#include "base/AppState.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "job/estimate/PathLengths.h"
#include "job/view/PathBuffers.h"
#include "lang/NamedTexts.h"
#include "machine/moves/Overrides.h"
#include "machine/ProgramState.h"
#include "machine/IndepZState.h"
#include "machine/MonitorHooks.h"
#include "machine/OutputStates.h"
#include "machine/Positions.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

std::string HeightText(long double h) { return FormatFixed3(h) + " (mm)"; }

// The run times against the estimate: the current tool's time since its
// start, then the job's, each beside its estimate (minutes).
void ShowRunTimes() {
    if (!JobInProgress || !RunEnabled || ProgTool == 0) return;
    long double done = 0;
    // Slot 0 is left out of the sum, and the running tool's time is added on top for the job
    // figure. With 600 s stored and 90 s since ToolStartTime, the tool shows 1.5 minutes and the
    // job 11.5.
    for (size_t t = 1; t <= 64; ++t) done += ToolWorkTime[t];
    const long double tool = NowSeconds() - ToolStartTime;
    const auto against = [](long double seconds, const std::string& estimate) {
        return FormatFixed3(seconds / 60) + StrRunMinutes + " (" + StrRunMinutesOf + " " + estimate + StrRunMinutes + ") ";
    };
    Op().Show(Display::RunTime, against(tool, ToolEstimateText(ProgTool)) + against(tool + done, TotalEstimateText()));
}

}  // namespace

std::string PositionText(const AxisPos4& pos) {
    return TrimLeft(FormatFixed3(pos.X)) + ";" + TrimLeft(FormatFixed3(pos.Y)) + ";" + TrimLeft(FormatFixed3(pos.Z)) +
           ";" + TrimLeft(FormatFixed3(pos.A));
}

void ShowPosition() {
    const TGlob& g = Glob;
    // A copy, so the Z put in below never reaches CurPosMm or ScalePosMm.
    AxisPos4 pos = PmonActive ? ScalePosMm : CurPosMm;
    if (g.IndepZUse) {
        if (g.MainPanelPlasmaSet) {
            // Height counts from the calibrated position: IndepZPosMm 12.5 with IndepZCalPos 10
            // shows 2.5.
            const long double h = IndepZPosMm - IndepZCalPos;
            Op().Show(Display::TorchHeight, HeightText(h));
            if (OutputStates.IndepZOn) {
                if (h > IndepZHeightMax) {
                    IndepZHeightMax = h;
                    Op().Show(Display::TorchHeightMax, HeightText(h));
                }
                // Tested on its own, not as an else: one sample can be both the highest and the
                // lowest so far.
                if (h < IndepZHeightMin) {
                    IndepZHeightMin = h;
                    Op().Show(Display::TorchHeightMin, HeightText(h));
                }
            }
        }
        // Applies without the plasma panel too, and so also sets the Z of the drawn point.
        pos.Z = IndepZPosMm;
    }
    Op().Show(Display::Position, PositionText(pos));
    ShowRunTimes();
    // The executed path is drawn where the tool tip was, as the job's own path is.
    if (g.GLDrawPathDone) GlAddDonePoint(pos.X, pos.Y, pos.Z - SpindleTool.ToolLengthCorr);
}

void ShowPositionIp2() {
    if (UiMode == UiServiceDialog) Op().Show(Display::PositionIp2, PositionText(PosIp2Mm));
}

void ShowPositionIp3() {
    if (UiMode == UiServiceDialog) Op().Show(Display::PositionIp3, PositionText(PosIp3Mm));
}

}  // namespace tolvex
