#pragma once

namespace tolvex {

// The A-axis brake (system output 8). Each change runs its opening and
// closing PLC events (74/75 to engage, 76/77 to release) and waits the
// configured lock or unlock delay. A failed event while PlcErrStopMach is on
// asks the output retry dialog when the event allows a retry, and otherwise
// halts through RaiseHalt. The wiring is the caller's test.

// True when the change went through (an ignored event failure included);
// false after an End or Quit of a failed event (the halt raised) or a byte
// the unit refused (Halted; the brake's state stays as it was).
// Engages the brake unless OutputStates.ABrakeEngaged says it is.
bool ABrakeEngage();
// Releases the brake when it is engaged.
bool ABrakeRelease();

}  // namespace tolvex
