#pragma once

namespace tolvex {

// Set-up and stop of height control on the independent Z unit (address
// IndepZPosAdr, reached through SendIndepZ on its own port or over the main
// link). A command counts as accepted when its answer begins with '0'.

// The unit's set-up; true at once while the unit is not used. A refusal logs
// the failure, shows message 173 and gives false.
bool IndepZInit();

// The unit's motion set-up, each command accepted: "D", "T1", the traverse
// acceleration, the speed limit of IndepZVMax ("VL" n ",0,0,0"), "VK", the
// 100 % override and the speed `speedMm`. The set-up sends it whole, the
// torch-on sequence before its search.
bool IndepZSetUpMotion(long double speedMm);

// Ends height control and retracts the head: to the top when forced or
// without the rapid-height option, else up by the larger of the job's
// traverse height and IndepZRapidHeight. Skipped while the unit is not used,
// and while height control is not engaged unless forced. A negative retract
// raises HALT without moving and switches the main polling timer on; the Stop
// button, Halted or the move's time bound raise HALT and end height control,
// the main polling timer on again.
// In control mode 0 Ip1's Z retracts instead (IndepZStopEmul).
void IndepZStop(bool force);

// The end of a job's work feed (the state line's work-feed tag cleared, as
// by a rapid move): the cut is over, so the torch leaves the sheet before
// the machine travels and the next cut looks for the sheet afresh. Not
// after a halt or an interrupt (MoveStopped), whose handler has already
// dealt with the height control.
void EndHeightControlAfterFeed();

// Waits with "L0" until the unit took the empty block and then until its
// status shows the head standing (a unit with room in its buffer takes
// "L0" behind a running move), and reads the position there; false on the Stop button, Halted or the time bound (the move's time at
// traverse speed and 10 s more; logged, Halted set), each after the head
// was halted and seen standing (HaltIndepZAxis, bounded).
bool IndepZWaitIdle(long double distanceMm);

// True while the unit is not in use or has the not-used address: height
// control then succeeds without traffic.
bool IndepZAbsent();

}  // namespace tolvex
