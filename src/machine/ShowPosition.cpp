#include "machine/ShowPosition.h"

#include "app/AppState.h"
#include "app/Numbers.h"
#include "app/Operator.h"
#include "config/Glob.h"
#include "machine/IndepZState.h"
#include "machine/MonitorHooks.h"
#include "machine/OutputStates.h"
#include "machine/Positions.h"

namespace tolvex {
namespace {

constexpr int kServiceDialogMode = 24;

std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

std::string HeightText(long double h) { return FormatFixed3(h) + " (mm)"; }

}  // namespace

std::string PositionText(const AxisPos4& pos) {
    return Trimmed(FormatFixed3(pos.X)) + ";" + Trimmed(FormatFixed3(pos.Y)) + ";" + Trimmed(FormatFixed3(pos.Z)) +
           ";" + Trimmed(FormatFixed3(pos.A));
}

void ShowPosition() {
    const TGlob& g = Glob;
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
                if (h < IndepZHeightMin) {
                    IndepZHeightMin = h;
                    Op().Show("LbThcMin", HeightText(h));
                }
            }
        }
        pos.Z = IndepZPosMm;
    }
    Op().Show("ViewPos", PositionText(pos));
}

void ShowPositionIp2() {
    if (UiMode == kServiceDialogMode) Op().Show("ViewPosIp2", PositionText(PosIp2Mm));
}

void ShowPositionIp3() {
    if (UiMode == kServiceDialogMode) Op().Show("ViewPosIp3", PositionText(PosIp3Mm));
}

}  // namespace tolvex
