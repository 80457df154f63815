#pragma once

namespace tolvex {

// The main window's pointer, short-cut and menu-change handlers
// (TMainForm.FormMouseDown, FormShortCut, MainMenuChange). The 3D view's
// drag rotation is the view's own (GlDragRotate, mainwindow/view/ViewCamera.h).

// Ctrl-click at pixel (x, y) of the 2D view while a manual activity is up
// (UiMode above 0): the drawing point, clamped to the view's window, goes to
// the reference-point dialog's X and Y labels of its active column (the
// reference column while its button is down, else the measuring column),
// with three decimals; with the dialog itself up it is brought forward.
// False when nothing was picked. The dialog and its panels hold the main
// window while they are up, so a pick reaches only the labels of a closed
// dialog (during homing, parking, a load), which its opening fills afresh.
bool FormMouseDownPick(int x, int y);

// F10 on the YLP screen goes to its position grid when the grid is enabled;
// the key is taken there either way, so it never reaches the menu bar.
constexpr int KeyF10 = 121;
bool FormShortCut(int key, bool ylpGridEnabled);

// The menus changed: true when the job view's screen timer is to tick again
// (the GL view initialised, its timer off and no program running).
bool MainMenuChange(bool screenTimerOn, bool viewInitialised);

}  // namespace tolvex
