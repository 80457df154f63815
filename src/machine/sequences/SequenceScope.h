#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tolvex {

// The main window's interrupt box and its cause label (Display::InterruptBox:
// "1" shows the box, an empty text hides it; Display::InterruptText).
// What the box shows now: the machining start refuses while it shows an
// interrupt. A cause of the machine lock (`lockCause`) is the lock's own,
// which the start judges afresh: such a box only reports it.
struct TInterruptBox {
    bool visible = false;
    std::string text;
    bool lockCause = false;
};
extern TInterruptBox InterruptBox;
// The box shown (for an interrupt) or hidden, and its label, kept in
// InterruptBox; the lock's display marks its own box afterwards.
void ShowInterruptBox(bool visible);
void ShowInterruptLabel(const std::string& text);

// The opening and closing every motion sequence shares: Halted and
// HaltRequest cleared, MoveRunning and FeedOverrideHold set, the title in
// the communication log; MoveRunning cleared again on every way out. The
// point, jog and independent-Z moves (`ownFeedMode`) also hide the
// interrupt box and run with NoFourthAxisFeed clear, put back at the end.
// A sequence whose caller has written its own title passes none (nullptr).
class SequenceScope {
public:
    SequenceScope(const char* title, bool ownFeedMode);
    ~SequenceScope();
    SequenceScope(const SequenceScope&) = delete;
    SequenceScope& operator=(const SequenceScope&) = delete;

private:
    bool ownFeedMode_;
    uint8_t savedNoFourthAxisFeed_ = 0;
};

// "MD" for an accepted "MU", sent also when a failure left Halted set
// (which stays set): no way out leaves the unit in an open sequence.
// `sendMD` sends it to the unit that took the "MU", when that is not the
// counter unit.
void CloseSequence();
void CloseSequence(const std::function<bool()>& sendMD);

}  // namespace tolvex
