#pragma once
#include <cstdint>

namespace tolvex {

// The main window's own keyboard, wheel and resize handlers
// (TMainForm.FormKeyDown, FormKeyPress, FormMouseWheel, FormResize); the
// form translates its events and calls these. They are reached inside a
// running job too, since its waits let window messages through: during a
// move the keys only set the requests the job's loop serves.

// Keys of FormKeyDown: the arrows by their key codes, letters upper-case.
enum MainKey : int { KeyArrowLeft = 37, KeyArrowUp = 38, KeyArrowRight = 39, KeyArrowDown = 40 };

struct KeyShift {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool OnlyShift() const { return shift && !ctrl && !alt; }
};

// The log viewer (Display::LogViewer, "0": show the system log) Shift+E opens;
// Shift+P opens the service dialog (OpenServiceDialog, machine/sequences/ServiceDialog.h).

void FormKeyDown(int key, KeyShift shift);
void FormKeyPress(char key);
// Returns whether the event is taken (handled).
bool FormMouseWheel(int wheelDelta);

// The window as the resize sees it, kept by the form.
struct TMainWindowGeometry {
    int64_t width = 0;
    int64_t height = 0;
    int millPanelHeight = 0;   // client height of PanelMill
    int onLineBoxHeight = 0;   // the milling panel's part above the strip (GrBoxOnLine)
};
extern TMainWindowGeometry MainWindowGeometry;
// The window has been shown once.
extern bool MainShown;

// The window's size after a resize: "w;h" on Display::MainSize when the
// minimum size changed it.
// The strip's height for the milling panel's client height.
int StripHeightFor(int millPanelHeight, int onLineBoxHeight);
// The strip takes the milling panel's height below what lies above it
// (MainWindowGeometry); the resize and a change of the run's user panel.
void PlaceGcodeStrip();
void FormResize();

// The window's handlers' state back to the start: geometry, MainShown, the
// strip, the position display and the extents switch (tests).
void ResetMainWindowHandlers();

}  // namespace tolvex
