#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The motion loop of Ip1: sends the block CurSteps → DestSteps with the given
// letter ('L', or 'C' from the program executor) and repeats it every 5 ms
// while the unit answers busy. Meanwhile it polls the position, the status
// and the analog overrides at their configured intervals and serves the
// operator's spindle, feed and halt requests.
// No result: after an accepted block CurSteps equals DestSteps; MoveStopped
// tells a block given up for a halt or an interrupt, Halted a broken link.
void SendMoveIp1(char letter);

// The end of the moves Ip1 took: its closing null block only waits for room
// in the unit's buffer, and two position reads that agree may come from axes
// that still crawl. Polls "SR6" until its bit 6 (moving) is clear, with the
// move loop's polls, the operator's requests, the halt and the interrupt
// served in the wait exactly as for a block (MoveStopped for a halt or an
// interrupt, Halted for a failed poll, a refused status or a unit that
// never stops after a halt).
void WaitMoveEndIp1();

// The block to DestSteps and its closing null block, then the end of the
// move: a unit that holds several blocks takes both at once, and what
// follows (the cause of a stop, the next touch, the end of the sequence)
// must find the axes where the move took them or where an interrupt or a
// halt stopped them. A stop of an earlier move (the contact that ended a
// search, a halt served before a retract) is kept in MoveStopped but does
// not hide this move's own end. False only when the link failed (Halted).
bool MovePairToEndIp1();

// The axes of Ip1 coming to rest after an interrupt or a halt stopped them:
// two position reads that agree may come from axes that still crawl at the
// end of the stop ramp. Polls "SR6" until its bit 6 (moving) is clear with
// the polls and the operator's requests of WaitMoveEndIp1; the pending
// interrupt (the one being served) does not end it, and an operator's halt
// request is left set (the axes already stop). True once they stand; false
// with Halted for a failed poll, a refused status, or axes still moving at
// the settling bound (SettleBoundMs).
bool WaitStandstillIp1();

// The axes of Ip1 running out the blocks the unit still holds, after a
// job's block was given up for the link: a slow feed may take minutes, and
// a machine working normally is never given up on. Polls "SR6" until bit 6
// (moving) is clear, with the polls and the operator's requests of
// WaitMoveEndIp1; the operator's halt gets its "H". While the unit says it
// moves the wait goes on as long as its counters change within
// SettleBoundMs; when they stand still that long the axes are halted and
// the wait ends with Halted. True once they stand (after a halt or an
// interrupt too, MoveStopped then set); false with Halted for a failed
// poll, a refused status, or axes that could not be brought to rest.
bool WaitRunOutIp1();

// A command to Ip1 sent again for as long as the unit answers busy (it still
// runs earlier moves), with the move loop's polls, the operator's requests,
// the halt and the interrupt served in the wait exactly as for a block.
// 0 accepted; 1 when the wait ended (MoveStopped for a halt or an
// interrupt, Halted for a failed poll or a unit that never stops); 2 and
// above the unit's refusal or the link's failure.
uint8_t SendWhileBusyIp1(const std::string& command);

}  // namespace tolvex
