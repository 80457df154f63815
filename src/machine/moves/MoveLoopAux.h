#pragma once

namespace tolvex {

// The move loops of the auxiliary interpolators: the block CurStepsIp2 →
// DestStepsIp2 (Ip3 likewise) with the letter given ('L' straight, 'C' for
// the executor's blocks), sent again every 5 ms while the unit answers busy.
// While waiting, the loop polls the unit's position every PositionInterval ms
// and serves the operator's requests (spindle and feed steps, halt) without
// logging them. A halt request sets MoveStopped and sends "H" to the unit; an
// interrupt of that unit (IntrPendingIp2, IntrPendingIp3) ends the loop
// without setting MoveStopped. Callers learn the outcome from Halted, the
// interrupt flag, MoveStopped and the position records: an accepted block
// moves CurStepsIp2 to DestStepsIp2 and PrevStepsIp2 to the old CurStepsIp2.
void SendMoveIp2(char letter);
void SendMoveIp3(char letter);

// The end of the moves the unit took: a unit with room for them takes the
// blocks at once. Polls "SR6" until its bit 6 (moving) is clear, with the
// position polls, the operator's requests and the halt served as in the
// loop above; ends early on the unit's interrupt, with Halted for a refused
// status or a unit that never stops after a halt.
void WaitMoveEndIp2();
void WaitMoveEndIp3();

}  // namespace tolvex
