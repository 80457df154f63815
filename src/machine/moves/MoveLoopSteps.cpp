#include "machine/moves/MoveLoopSteps.h"

#include <cmath>
#include <deque>
#include <utility>

#include "base/Log.h"
#include "config/Glob.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/Overrides.h"
#include "machine/SpindleSeam.h"

namespace tolvex {
namespace {

std::deque<std::function<void()>> queuedActions;

bool Serve(bool& request, bool logged, const char* line, void (*serve)()) {
    if (!request) return true;
    if (logged) Log.AddSysLog(line, 0);
    request = false;
    serve();
    return !Halted;
}

}  // namespace

bool PollDue(long double now, long double last, int32_t interval) {
    return now < last || now > last + (interval < 0 ? 0 : interval);
}

int64_t BlockMm(int64_t steps, long double stepsPerMm) {
    return RoundHalfEven(std::fabs(static_cast<long double>(steps)) / stepsPerMm);
}

bool ServeOperatorRequests(bool logged) {
    return Serve(SpindleUpRequest, logged, "Flag:Spindle up Active", SpindleOverrideUp) &&
           Serve(SpindleDownRequest, logged, "Flag:Spindle dn Active", SpindleOverrideDown) &&
           Serve(FeedUpRequest, logged, "Flag:Feed up Active", FeedOverrideUp) &&
           Serve(FeedDownRequest, logged, "Flag:Feed dn Active", FeedOverrideDown) && RunQueuedOperatorActions();
}

void QueueOperatorAction(std::function<void()> action) { queuedActions.push_back(std::move(action)); }

bool RunQueuedOperatorActions() {
    // An action may wait in a move loop of its own, which serves this queue
    // again: each action leaves the queue before it runs.
    while (!queuedActions.empty() && !Halted) {
        std::function<void()> action = std::move(queuedActions.front());
        queuedActions.pop_front();
        action();
    }
    return !Halted;
}

void ClearQueuedOperatorActions() { queuedActions.clear(); }

void BusyAfterHalt::HaltAccepted() {
    // A second halt in the same wait does not extend it.
    if (haltAccepted_) return;
    haltAccepted_ = true;
    settling_.Restart();
}

bool BusyAfterHalt::GiveUp() {
    if (!haltAccepted_ || !settling_.Over()) return false;
    Halted = true;
    return true;
}

}  // namespace tolvex
