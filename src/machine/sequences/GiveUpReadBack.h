#pragma once

namespace tolvex {

// After a give-up on a command of an operation that moves Ip1 (a point or
// jog move, a probing): the block may have run, in part or whole, or not.
// Stops the axes and waits, bounded, for them to stand (StopHomingMove),
// then reads their position: CurSteps, DestSteps, PrevSteps and CmdPosMm
// follow the unit. When the axes were not seen standing or the read fails,
// the position is unknown (Ip1PosKnown) and "Err:<what> position not read
// back" is logged; the link has told its failure. Leaves Halted set.
// True when the position was read.
bool StopAndFollowUnitIp1(const char* what);

}  // namespace tolvex
