/*
 * Answers three main-window events for the form: a pick in the 2D view, the F10 short-cut and a
 * menu change. The pick is the only one that changes state: it writes label texts into
 * RefDialogView and shows them through Op(), while the other two decide from Glob, flags and their
 * arguments.
 */
#include "mainwindow/window/MainFormPointer.h"

#include <array>
#include <string>

#include "base/AppState.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "machine/ProgramState.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/RefPointDialog.h"
#include "mainwindow/view/View2D.h"

namespace tolvex {

bool FormMouseDownPick(int x, int y) {
    if (UiMode <= UiIdle) return false;
    long double mm[2];
    if (!View2DPoint(x, y, mm[0], mm[1])) return false;
    // The reference column's button is down while the measuring column is not
    // the active one.
    const bool toRef = !RefDlg.MeasuringActive;
    std::array<std::string, 4>& labels = toRef ? RefDialogView.refLabels : RefDialogView.merLabels;
    const Display column = toRef ? Display::RefLabelX : Display::MeasureLabelX;
    for (size_t a = 0; a < 2; ++a) {
        // The text is stored as well as shown, because ShowDialogLabels in ViewPos.cpp parses
        // refLabels back into the reference point.
        labels[a] = FormatFixed3(mm[a]);
        Op().Show(ForAxis(column, static_cast<int>(a)), labels[a]);
    }
    if (UiMode == UiRefPointDialog) Op().Show(Display::RefDialogRaise, "");
    return true;
}

bool FormShortCut(int key, bool ylpGridEnabled) {
    if (key != KeyF10 || Glob.GUItype != 1) return false;
    if (ylpGridEnabled) Op().Show(Display::YlpGridKey, std::to_string(KeyF10));
    return true;
}

bool MainMenuChange(bool screenTimerOn, bool viewInitialised) {
    return Glob.UseGL && !RunEnabled && !screenTimerOn && viewInitialised;
}

}  // namespace tolvex
