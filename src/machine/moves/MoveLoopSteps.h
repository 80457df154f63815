#pragma once
#include <cstdint>
#include <functional>

#include "machine/SettleTime.h"

namespace tolvex {

// Steps that the move loops of all interpolators take alike.

// A timed poll is due when its interval is over; a clock that went back (a
// fresh test clock) counts as due as well, so that polls never stop.
bool PollDue(long double now, long double last, int32_t interval);

// The distance a block moved one axis, in whole millimetres, halves to even.
int64_t BlockMm(int64_t steps, long double stepsPerMm);

// The operator's spindle and feed steps, in their order: each one found set
// is cleared and served, logged first when `logged`. False when serving one
// left Halted set.
bool ServeOperatorRequests(bool logged);

// Operator actions that talk to the units, asked for while a send let
// window messages through (a user button pressed while a job runs): a send
// cannot start there, so the move loop runs them after the override steps,
// in the order asked. The job's end drops what is left (its clean-up has
// switched the outputs off).
void QueueOperatorAction(std::function<void()> action);
// False when one left Halted set; the rest wait for the next round.
bool RunQueuedOperatorActions();
void ClearQueuedOperatorActions();

// Busy answers after the unit accepted "H": the axes decelerate before the
// unit raises its interrupt, and that takes time, not a number of answers.
// A unit that neither stops nor raises its interrupt within SettleBoundMs
// must not hold the program in the loop for ever: then Halted is set.
class BusyAfterHalt {
public:
    void HaltAccepted();
    // True (and Halted set) when the loop must give up.
    bool GiveUp();

private:
    bool haltAccepted_ = false;
    SettleTimer settling_;
};

}  // namespace tolvex
