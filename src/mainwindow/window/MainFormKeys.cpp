/*
 * Turns the main window's keys, wheel and size changes into requests, view steps and layout.
 * MotionActive decides what a key means: during motion Shift with an arrow asks for an override
 * and letters steer the cycle, otherwise they open windows or change settings. View input goes to
 * the 2D window or the GL camera according to UseGL. A resize runs with the poll timer stopped and
 * guards itself against re-entry.
 */
#include "mainwindow/window/MainFormKeys.h"

#include <cctype>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "machine/checks/ComStatView.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/ServiceDialog.h"
#include "machine/ProgramState.h"
#include "machine/sequences/SequenceScope.h"
#include "mainwindow/view/View2D.h"
#include "mainwindow/view/ViewCamera.h"
#include "mainwindow/view/ViewCommands.h"
#include "mainwindow/cycle/MachiningCycle.h"
#include "mainwindow/panel/MainPanelLayout.h"
#include "mainwindow/panel/MainPanelView.h"
#include "mainwindow/window/GcodeStrip.h"
#include "mainwindow/window/RefPointCommands.h"
#include "mainwindow/window/ViewPos.h"
#include "job/ViewState.h"

namespace tolvex {

TMainWindowGeometry MainWindowGeometry;
bool MainShown = false;

namespace {

// A zoom step of the wheel may go ten times closer than the menu's.
constexpr long double kWheelSmallestWindow = 0.005L;

// Only logs and raises a request flag; neither feed nor spindle is changed here.
bool OverrideKey(int key) {
    switch (key) {
        case KeyArrowLeft: Log.AddSysLog("Usr:Feed dn (key)"); FeedDownRequest = true; return true;
        case KeyArrowRight: Log.AddSysLog("Usr:Feed up (key)"); FeedUpRequest = true; return true;
        case KeyArrowUp: Log.AddSysLog("Usr:Spindle up (key)"); SpindleUpRequest = true; return true;
        case KeyArrowDown: Log.AddSysLog("Usr:Spindle dn (key)"); SpindleDownRequest = true; return true;
        default: return false;
    }
}

// The 2D window moves by "PanRatio" of its own width or height.
void Pan2D(int key) {
    TGlob& g = Glob;
    // Both ends move by the same amount, so the scale stays. A window from 0 to 400 with PanRatio
    // 0.1 moves to 40 to 440 on the right arrow.
    const long double dx = g.PanRatio * (ViewState.View2DMax.X - ViewState.View2DMin.X);
    const long double dy = g.PanRatio * (ViewState.View2DMax.Y - ViewState.View2DMin.Y);
    switch (key) {
        case KeyArrowLeft: ViewState.View2DMin.X -= dx, ViewState.View2DMax.X -= dx; break;
        case KeyArrowRight: ViewState.View2DMin.X += dx, ViewState.View2DMax.X += dx; break;
        case KeyArrowUp: ViewState.View2DMin.Y += dy, ViewState.View2DMax.Y += dy; break;
        case KeyArrowDown: ViewState.View2DMin.Y -= dy, ViewState.View2DMax.Y -= dy; break;
        default: return;
    }
    // Without the mark the requested redraw would keep the old picture.
    ViewState.View2DDirty = 1;
    ComRedraw();
}

void PanKey(int key) {
    if (!Glob.UseGL) {
        Pan2D(key);
        return;
    }
    switch (key) {
        case KeyArrowLeft: GlPanLeft(); break;
        case KeyArrowRight: GlPanRight(); break;
        case KeyArrowUp: GlPanUp(); break;
        case KeyArrowDown: GlPanDown(); break;
        default: return;
    }
    GlCameraStepped();
    ComRedraw();
}

bool resizing = false;

}  // namespace

void FormKeyDown(int key, KeyShift shift) {
    // Returns for every key, so during motion the Shift shortcuts below are out of reach, while
    // plain arrows still pan the view.
    if (MotionActive && shift.OnlyShift()) {
        OverrideKey(key);
        return;
    }
    if (key == KeyArrowLeft || key == KeyArrowRight || key == KeyArrowUp || key == KeyArrowDown) PanKey(key);
    if (key == 'C' && shift.OnlyShift()) Op().Show(Display::ComStatWindow, "1");
    if (key == 'E' && shift.OnlyShift()) Op().Show(Display::LogViewer, "0");
    if (key == 'P' && shift.shift && !MotionActive) OpenServiceDialog();
    // One key, one action: Shift+C is the statistics' alone, or opening
    // them would also turn the extents panel between WCS and MCS.
    if (key == 'C' && !shift.shift) SBtnLocGlobClick();
}

void FormKeyPress(char key) {
    // The cast matters: toupper is undefined for a negative char, which characters beyond ASCII
    // can be.
    const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    if (MotionActive) {
        switch (k) {
            case ' ': Log.AddSysLog("Usr:Halt (key)"); HaltRequest = true; break;
            case 'B': SBtnStartStopClick(); break;
            case 'E': SBtnKonecClick(); break;
            case 'S': SBtn1KrokClick(); break;
            default: break;
        }
        // Keeps G and L from changing settings while the machine moves.
        return;
    }
    if (k == 'G') SBtnChangeGlobClick();
    if (k == 'L') SBtnChangeLocClick();
}

bool FormMouseWheel(int wheelDelta) {
    // CheckBoxWheel reverses the wheel. A delta of 120 zooms in while it is 0 and out once it is
    // set.
    const bool in = (wheelDelta > 0) != (Glob.CheckBoxWheel != 0);
    if (Glob.UseGL) {
        if (in)
            GlZoomIn();
        else
            GlZoomOut();
        GlCameraStepped();
        ComRedraw();
        return false;
    }
    if (in) {
        // At the smallest window or with a full zoom history nothing has changed, so no redraw is
        // requested. True is returned only after a 2D step.
        if (!View2DZoomIn(Glob.WheelRatio, kWheelSmallestWindow)) return false;
    } else {
        ComZoomPreview();
    }
    ComRedraw();
    return true;
}

// A panel of 200 with a box of 50 leaves 140 pixels, which is 10 rows. The result may be negative;
// GcodeViewSetHeight takes that as 0.
int StripHeightFor(int millPanelHeight, int onLineBoxHeight) { return millPanelHeight - (onLineBoxHeight + 10); }

void PlaceGcodeStrip() {
    const TMainWindowGeometry& w = MainWindowGeometry;
    // Stored as well as applied, because GcodeViewClear rebuilds the strip from the stored height.
    GcodeStrip.availableHeight = StripHeightFor(w.millPanelHeight, w.onLineBoxHeight);
    GcodeViewSetHeight(GcodeStrip.availableHeight);
}

void FormResize() {
    // Letting messages through below may bring the next resize of the same
    // drag: it waits for this one.
    if (MainClosing || resizing) return;
    resizing = true;
    // Stopped before ProcessMessages, which could otherwise let a poll tick run in the middle of
    // the layout.
    Op().Show(Display::PollTimer, "0");
    TMainWindowGeometry& w = MainWindowGeometry;
    // Each side is raised to its minimum separately: with minimums of 800 x 600, a window of 700 x
    // 650 becomes 800 x 650.
    const int64_t width = w.width < Glob.MinScreenSizeX ? Glob.MinScreenSizeX : w.width;
    const int64_t height = w.height < Glob.MinScreenSizeY ? Glob.MinScreenSizeY : w.height;
    if (width != w.width || height != w.height) {
        // The record takes the corrected size before it is shown, so both agree if that triggers
        // another resize.
        w.width = width, w.height = height;
        Op().Show(Display::MainSize, std::to_string(width) + ";" + std::to_string(height));
    }
    // Uses the panel heights held in MainWindowGeometry, so these must be current before the
    // resize is handled.
    PlaceGcodeStrip();
    ProcessMessages();
    ComZoomLimits();
    // Through the box's record: the start must not refuse on a box the
    // operator no longer sees.
    ShowInterruptBox(false);
    if (MainShown) {
        InitMainPanel();
        // Polling resumes only once the window is shown and the start-up is done; an earlier
        // resize leaves the timer off.
        if (StartupDone) Op().Show(Display::PollTimer, "1");
    } else {
        SetCycleStartEnabled(false);
    }
    // Cleared last, since until here a nested resize has to return at once.
    resizing = false;
}

// Puts back the window's own state, the strip and the position view; StartupDone and MainClosing
// are not touched here.
void ResetMainWindowHandlers() {
    MainWindowGeometry = TMainWindowGeometry{};
    MainShown = false;
    resizing = false;
    MinMaxGlobal = false;
    ResetGcodeStrip();
    ResetViewPos();
}

}  // namespace tolvex
