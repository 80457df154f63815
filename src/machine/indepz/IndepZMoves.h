#pragma once

namespace tolvex {

// Moves of the independent Z unit (address IndepZPosAdr, reached through
// SendIndepZ on its own port or over the main link).

// The block IndepZCurSteps → IndepZDestSteps ("L" and the step difference;
// positive moves up towards 0), sent again every 5 ms while the unit answers
// busy. Each pass lets window messages through and reads and shows the
// position; a halt request sends "H" and "D" to the unit and is left set for
// the caller (a halt whose answers are lost halts the head as a give-up
// does). Until the halt is sent, a request ends the waits on lost answers of
// the read and of the empty block. Ends on an accepted block (IndepZCurSteps := IndepZDestSteps),
// a refusal (nothing changes), no answer or one that is not a number
// (nothing changes, Halted: the unit may have run the block), or a busy
// answer while IntrPending is set (MoveStopped). Where it gives up (Halted)
// the head is halted and waited for, bounded, until it stands
// (HaltIndepZAxis).
void SendMoveIndepZ();

// "B100" and the speed (feed in mm/s × IndepZKrNaMm), each answered exactly
// "0", then the block and a second one that waits for the unit to arrive,
// then the position read; the second block and the read are left out once
// Halted or IntrPending is set.
void MoveToTargetIndepZ(long double feed);

// "Poloha nezávislé osy Z není známa: ..."
constexpr int kMsgIndepZPositionUnknown = 577;

// A move of the head reckoned from IndepZPosMm starts only from a position
// read from the unit (IndepZPosKnown); otherwise "Err:IndepZ <what> refused,
// position unknown" is logged, the operator is told (the head needs its
// position read or homing first) and false is returned.
bool IndepZMoveFromKnownPosition(const char* what);

// After a give-up the head's block may have run or not: the head, halted
// by the give-up, is read where it stands, and the program takes that as
// its position (IndepZCurSteps and IndepZDestSteps follow). A read that
// fails leaves the position unknown ("Err:IndepZ position not read back").
// Halted is left as it was.
void ReadIndepZBackAfterGiveUp();

}  // namespace tolvex
