#pragma once
#include "machine/Positions.h"

namespace tolvex {

// After a move block of Ip1 was given up for a broken link (Halted), the
// unit may have run it all the same: its last answers were lost, not its
// line. Before anything is sent again the unit tells where it is: waits
// until its axes stand (bounded), reads the position and lets CurSteps
// (and PrevSteps, CmdPosMm) follow it. True when that worked, Halted clear;
// the block still to run is then DestSteps - CurSteps, nothing when the
// unit already stands at DestSteps. False (Halted set) when the unit could
// not tell: nothing may then be sent.
bool FollowUnitAfterLinkErrorIp1();

// What became of a block from `before` to `dest` that the link gave up on.
enum class BlockFate {
    Ran,      // the unit stands at its end
    NotRun,   // the unit stands where the block starts: it may be sent again
    Unknown,  // the unit could not be asked (a failed wait or read), or an
              // interrupt stopped its axes short of the block's end
    OffPath,  // the unit stands neither before nor after it
};
// Waits (bounded) until Ip1's axes stand and reads their position; changes
// neither CurSteps nor DestSteps. Halted is left as the asking left it.
BlockFate GivenUpBlockFateIp1(const AxisSteps4& before, const AxisSteps4& dest);

}  // namespace tolvex
