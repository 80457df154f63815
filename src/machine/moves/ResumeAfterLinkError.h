#pragma once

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

}  // namespace tolvex
