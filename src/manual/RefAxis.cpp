/*
 * Sets the reference coordinate of an axis, either through a dialog or directly. SetRefAxis picks
 * the coordinate from the position and then asks the operator or calls WriteRefColumnAxis, which
 * updates the label and the panel's picture.
 */
#include "manual/RefAxis.h"

#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/StylePaths.h"
#include "machine/sequences/RefDialogPositions.h"

namespace tolvex {

int AskMpgRefBodSet(int axis, long double coordinate, uint8_t mode) {
    Question q;
    q.dialog = MpgRefBodSetDialogName;
    q.value = std::to_string(axis);
    q.text = Trim(FormatFixed4(coordinate));
    q.subtype = mode;
    q.safeResult = 2;
    return Op().Ask(q).result;
}

void SetRefAxis(int axis, const AxisPos4& position, bool ask, uint8_t mode) {
    if (axis < 1 || axis > 8) return;
    // Folds both number ranges onto 0 to 3: 3 and 7 both give 2, the Z axis.
    const int index = (axis - 1) % 4;
    const std::string letter(1, "XYZA"[index]);
    const long double coordinate[] = {position.X, position.Y, position.Z, position.A};
    if (ask) {
        Log.AddSysLog("Sys:SetRef" + letter + " Start", 0);
        // The result is not needed here, because the dialog's OK itself writes through
        // WriteRefColumnAxis.
        AskMpgRefBodSet(index + 1, coordinate[index], mode);
        Log.AddSysLog("Sys:SetRef" + letter + " End", 0);
        return;
    }
    WriteRefColumnAxis(index, coordinate[index]);
    // Logs the label after the write, so the line shows the text as stored.
    Log.AddSysLog("Sys:SetRef" + letter + "=" + Trim(RefDialogView.refLabels[static_cast<size_t>(index)]));
}

void WriteRefColumnAxis(int index, long double value) {
    if (index < 0 || index > 3) return;
    SetRefLabel(index, FormatFixed4(value));
    // The label is written in any mode; the picture is pressed only where a panel with such
    // buttons is up.
    if (UiMode == UiJog || UiMode == UiHandWheel || UiMode == UiDrillingPanel)
        Op().Show(ForAxis(Display::RefPictureX, index), StylePicturePath("RefBtn_down63x63.bmp"));
}

}  // namespace tolvex
