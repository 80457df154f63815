#include "machine/sequences/RefDialogPositions.h"

#include "base/AppState.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/Geometry4.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/Positions.h"
#include "tools/SpindleTool.h"

namespace tolvex {

TRefDialogView RefDialogView;

int AskRefBodDialog() {
    Question q{RefBodDialogName, ""};
    q.safeResult = MrClosed;
    const int mode = UiMode;
    const int result = Op().Ask(q).result;
    UiMode = mode;
    return result;
}

void SetRefLabel(int axis, const std::string& text) {
    RefDialogView.refLabels[static_cast<size_t>(axis & 3)] = text;
    Op().Show(ForAxis(Display::RefLabelX, axis), text);
}

void SetMeasureLabel(int axis, const std::string& text) {
    RefDialogView.merLabels[static_cast<size_t>(axis & 3)] = text;
    Op().Show(ForAxis(Display::MeasureLabelX, axis), text);
}

void ShowPosInRefDialog() {
    TRefDialogView& v = RefDialogView;
    std::array<std::string, 4>& labels = v.refMode ? v.refLabels : v.merLabels;
    const Display x = v.refMode ? Display::RefLabelX : Display::MeasureLabelX;
    if (v.continuous || UiMode > 0) {
        const long double shown[4] = {CurPosMm.X, CurPosMm.Y, CurPosMm.Z - SpindleTool.ToolLengthCorr, CurPosMm.A};
        for (int a = 0; a < 4; ++a) {
            labels[a] = FormatFixed4(shown[a]);
            Op().Show(ForAxis(x, a), labels[static_cast<size_t>(a)]);
        }
    }
    // What the labels say now is where the dialog would send the jog keys:
    // away from the machine they must not be used.
    AxisPos4 read;
    long double* fields[4] = {&read.X, &read.Y, &read.Z, &read.A};
    // The labels are padded on the left; the number reader stops at a blank.
    for (int a = 0; a < 4; ++a) ParseNumber(Trim(labels[a]), *fields[a], a == 2 ? 0 : 1, false);
    if (PlaneDistance(read, CurPosMm) > 0.001L) Op().Show(Display::RefDialogJogKeys, "0");
}

}  // namespace tolvex
