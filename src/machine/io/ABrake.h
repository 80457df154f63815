#pragma once

namespace tolvex {

// The A-axis brake (system output 8). Each change runs its opening and
// closing PLC events (74/75 to engage, 76/77 to release) and waits the
// configured lock or unlock delay. A failed event while PlcErrStopMach is on
// asks the output retry dialog when the event allows a retry, and otherwise
// halts through RaiseHalt. The wiring is the caller's test.

// Engages the brake unless OutputStates.ABrakeEngaged says it is.
void ABrakeEngage();
// Releases the brake when it is engaged.
void ABrakeRelease();

}  // namespace tolvex
