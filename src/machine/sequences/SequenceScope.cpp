#include "machine/sequences/SequenceScope.h"

#include "base/Log.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/MotionSequences.h"

namespace tolvex {

SequenceScope::SequenceScope(const char* title, bool ownFeedMode) : ownFeedMode_(ownFeedMode) {
    if (ownFeedMode_) {
        savedNoFourthAxisFeed_ = Glob.JobWithoutRotaryFeed;
        Glob.JobWithoutRotaryFeed = 0;
        Op().Show(InterruptBoxTarget, "");
    }
    Halted = false;
    MoveRunning = true;
    HaltRequest = false;
    FeedOverrideHold = 1;
    if (title) Log.AddComLog(title);
}

SequenceScope::~SequenceScope() {
    if (ownFeedMode_) Glob.JobWithoutRotaryFeed = savedNoFourthAxisFeed_;
    MoveRunning = false;
}

void CloseSequence() { CloseSequence(SendMD); }

void CloseSequence(const std::function<bool()>& sendMD) {
    const bool halted = Halted;
    Halted = false;
    sendMD();
    Halted = Halted || halted;
}

}  // namespace tolvex
