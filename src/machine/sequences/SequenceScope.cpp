/*
 * Brackets a motion sequence. The scope's constructor sets the shared motion flags and its
 * destructor undoes those that must not outlast the sequence, so CloseSequence has to send its
 * closing command while the scope still lives.
 */
#include "machine/sequences/SequenceScope.h"

#include "base/Log.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/MotionSequences.h"
#include "job/program/LoadedJob.h"

namespace tolvex {

TInterruptBox InterruptBox;

void ShowInterruptBox(bool visible) {
    InterruptBox.visible = visible;
    InterruptBox.lockCause = false;
    Op().Show(Display::InterruptBox, visible ? "1" : "");
}

void ShowInterruptLabel(const std::string& text) {
    InterruptBox.text = text;
    Op().Show(Display::InterruptText, text);
}

SequenceScope::SequenceScope(const char* title, bool ownFeedMode) : ownFeedMode_(ownFeedMode) {
    if (ownFeedMode_) {
        savedNoFourthAxisFeed_ = LoadedJob.JobWithoutRotaryFeed;
        LoadedJob.JobWithoutRotaryFeed = 0;
        ShowInterruptBox(false);
    }
    Halted = false;
    MoveRunning = true;
    HaltRequest = false;
    FeedOverrideHold = 1;
    if (title) Log.AddComLog(title);
}

SequenceScope::~SequenceScope() {
    if (ownFeedMode_) LoadedJob.JobWithoutRotaryFeed = savedNoFourthAxisFeed_;
    MoveRunning = false;
}

void CloseSequence() { CloseSequence(SendMD); }

void CloseSequence(const std::function<bool()>& sendMD) {
    // Halted is lowered for the send and merged back afterwards: a halt from before survives a
    // send that succeeds, and one raised by the send itself is kept too.
    const bool halted = Halted;
    Halted = false;
    sendMD();
    Halted = Halted || halted;
}

}  // namespace tolvex
