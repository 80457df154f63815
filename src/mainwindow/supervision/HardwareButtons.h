#pragma once

namespace tolvex {

// The physical buttons the main window's 40 ms timer polls while the machine
// is idle. Each poll reads the button's unit once; a press is served whole
// (the timer stopped, the release awaited, then the action) before the timer
// runs again. ButtonPollBusy (machine/MachineFlags.h) keeps a second poll
// out while a unit is read or a release awaited. A failed read (Halted) ends
// the poll; a press already seen leaves the timer stopped and the control
// buttons disabled.

// User button n (1..16) runs PLC event InUsrPlcEvent[n] + 228 on release.
void PollUserPlcButton(int n);
// The Home button homes Ip1 and parks.
void PollHomeButton();
// The Cycle-start button starts machining (ObrabMnuClick); the timer runs
// again whatever way the start ended.
void PollCycleStartButton();

// One round of the timer: every button whose use flag, unit and event are set.
void PollHardwareButtons();

}  // namespace tolvex
