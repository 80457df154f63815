#pragma once
#include <cstdint>
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// The reference-point dialog (TRefBodDialog), the hub of manual operation:
// the reference column (the work zero that OK stores in RefBodGlob) and the
// measuring column (the movable sensor's start), filled by jogging, typing,
// the go-to, the probe dialog and the jog panel. The columns' texts are
// RefDialogView's (machine/sequences/RefDialogPositions.h); the form shows
// them and RefDlg, and calls the routines below.

struct TRefPointDialog {
    int SelColumn = 2;       // 1 reference, 2 measuring
    int SelCell = 1;         // 1 X .. 4 A, 5 tool; 0 none
    int SavedColumn = 0;
    bool MeasuringActive = true;
    bool TypingActive = false;
    std::string EditBuffer;
    std::string EditSaved;
    int RefDlgAction = 0;    // the timer's pending action, 0..13
    long double RefDlgStep = 1;
    long double RefDlgFeed = 0;          // mm/s
    long double RefDlgFeedMemory = -1;
    int feedSlider = 1000;               // TrBFeedOver, 1..1000
    AxisPos4 EndMoveTarget;
    bool endMoveTargetSet = false;       // only an OK during a paused job sets it
    bool keyLatch = false;
    std::string toolCell;                // LbTnum
    // Enabled controls.
    bool naPolohu = true, mereni = false, mpg = false, jog = false, drill = false, vymenit = false;
    bool ok = true, cancel = true, columns = true, jogKeysXyz = true, jogKeysA = true, locked = false;
    bool saved[7] = {};  // go-to, measure, hand wheel, jog, OK, Cancel, drilling while locked
    std::string toolStatus;              // LabTStatus
    bool toolStatusCurrent = true;       // lime (current) or red
    std::string feedText, feedUnit = "mm/s";
};
extern TRefPointDialog RefDlg;

// The point the dialog is editing, which the job view marks while the
// dialog is open: X, Y, Z of the selected column (X, Y not negative, Z not
// positive; a cell that does not read as a number counts 0).
AxisPos4 RefMarkerPoint();

// FormShow and FormClose.
void RefDialogOpen();
void RefDialogClose();

// StrojNaPoloze: the machine stands at the selected column's point (false
// when a cell holds no valid number).
bool StrojNaPoloze();
void RefBodAktive();
void MereniAktive();
void RefreshRefDialogButtons();
void LockRefDialog(bool enable);

// Step buttons 0..5 (1 krok .. Kont.); another value the opening's 1 mm.
void RefDialogSelectStep(int button);
void RefDialogFeedSlider(int position);

// The timer's action (RefDlgAction): 0..7 a jog, 8 the go-to, 9 the
// measurement or the probe dialog, 10 the hand wheel, 11 the jog panel,
// 12 the drilling panel, 13 the tool change.
void RefDialogTimer();
// A jog of the dialog in direction 0 +X .. 7 -A by its step and feed; the
// new axis value goes into the selected column.
void RefDialogJog(int dir);
// Mouse-up on a jog key: a continuous step halts.
void RefDialogJogUp();
// The stop button while a move runs.
void RefDialogStopDown();

enum RefKey : int {
    RefKeyF1 = 1, RefKeyF2, RefKeyF3, RefKeyF4, RefKeyF5, RefKeyF8, RefKeyF10,
    RefKeyRight, RefKeyLeft, RefKeyUp, RefKeyDown, RefKeyPageUp, RefKeyPageDown, RefKeyPeriod, RefKeyComma, RefKeyTab,
    RefKeyP
};
// FormKeyDown (Shift+P: the service dialog), FormKeyUp (Tab and the
// continuous halt).
void RefDialogKeyDown(int key, bool shift);
void RefDialogKeyUp(int key, bool alt);
// FormKeyPress with the typed character ('\r' Enter, 27 Esc, '\b'); the
// modal result when the dialog is to close (MrOk, MrCancel), else 0.
int RefDialogKeyPress(char key);

// Whether a cell (column 1 or 2; 1 X .. 4 A, 5 the tool in column 1) takes
// a value, the one rule for a click, Tab and typing: no A while A follows
// another axis, no tool number without the tool-clamp input or with a
// reference tool configured.
bool RefDialogCellOpen(int column, int cell);

// A cell click: column 1 or 2, cell 1 X .. 4 A.
void RefDialogCellClick(int column, int cell);
void RefDialogToolCellClick();

// OK and Cancel; true when the dialog closes.
bool RefDialogOk();
bool RefDialogCancel();

// The long operations the dialog starts.
void MoveToSelectedPoint();
void MeasureToolOrProbe();
void OpenJogPanel();
// The hand-wheel mode with its panel, shown while the mode runs: the form
// shows TMpg on "1" and hides it on "0" (Display::MpgPanelVisible).
void OpenMpgPanel();
// The drilling panel between PLC events 227 and 228.
void OpenDrillPanel();
// "Vyměnit": the change to the tool number of the tool cell.
void ChangeToolFromRefDialog();

// The manual panels' state (this dialog, the jog panel, the reference-axis
// dialog, the manual spindle speed) as at the program's start.
void ResetManualPanels();

// The probe dialog, which the probe area owns; the wiring installs
// ShowProbeDialog. Without it the measurement's probe branch shows nothing.
void InstallRefDialogProbe(void (*showProbeDialog)());

}  // namespace tolvex
