#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tolvex {

// Run-time enable flag of each user PLC button (1..16), set and cleared by
// the main window; and the mark that a user-button action is in progress.
extern bool UsrPlcBtnEnabled[17];
extern bool UsrBtnBusy;

// What the message box's timer needs of the machine, the PLC and the main
// window. The areas that own these install their routines at start; until
// then the stand-ins read no inputs (no button is ever pressed); PLC events
// go to the PLC seam (plc/PlcSeam.h).
struct TUserButtonServices {
    // A unit's input word; false when the unit did not answer.
    std::function<bool(int unit, uint32_t& inputs)> readInputs;
    // A unit's input word and the active level of each input.
    std::function<bool(int unit, uint32_t& inputs, uint32_t& levels)> readInputsAndLevels;
    // A machine operation must end (a final link failure, an aborting event).
    std::function<bool()> halted;
    // Runs PLC event n; true on success.
    std::function<bool(int event)> runPlcEvent;
    // A failed event offers the retry dialog (the PLC is in use and the
    // event's retry property is set); `title` receives the event's title.
    std::function<bool(int event, std::string& title)> retryWanted;
    // The main window's control buttons: remember and disable, restore.
    std::function<void()> ctrlBtnSaveAndDisable;
    std::function<void()> ctrlBtnRestore;
};
TUserButtonServices& UserButtonServices();
// Back to the stand-ins.
void ResetUserButtonServices();

// One round of the message box's 30 ms timer: serves the 16 user PLC
// buttons (none while the link is busy, comm/LinkGuard.h), so that a machine button still runs its PLC event while the box
// waits. A button acts on release. Returns false when the timer must stay off
// (a halt while a button was held).
bool MsgTimerTimer();

}  // namespace tolvex
