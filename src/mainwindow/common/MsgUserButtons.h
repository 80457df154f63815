#pragma once
#include <functional>

namespace tolvex {

// The mark that a user-button action is in progress. Whether a user PLC
// button is served is its enabled state (UsrPlcBtnEnabled,
// machine/io/MachineButtons.h).
extern bool UsrBtnBusy;
// User button n runs PLC event UserPlcEventBase + its event number.
constexpr int UserPlcEventBase = 228;

// What the message box's timer needs of the main window: its control
// buttons. The wiring installs CtrlBtnSave with CtrlBtnDisab, and
// CtrlBtnRestore; until then the stand-ins do nothing. The buttons' units are read through the machine core
// and their events run through the PLC seam (machine/PlcSeam.h).
struct TUserButtonServices {
    // The main window's control buttons: remember and disable, restore.
    std::function<void()> ctrlBtnSaveAndDisable;
    std::function<void()> ctrlBtnRestore;
};
TUserButtonServices& UserButtonServices();
// Back to the stand-ins.
void ResetUserButtonServices();

// One round of the message box's 30 ms timer: serves the 16 user PLC
// buttons (none while the link is busy, comm/link/LinkGuard.h), so that a machine button still runs its PLC event while the box
// waits. A button acts on release. Returns false when the timer must stay off
// (a halt while a button was held).
bool MsgTimerTimer();

}  // namespace tolvex
