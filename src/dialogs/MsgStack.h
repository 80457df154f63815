#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// One waiting message of the message box.
struct RMsgHist {
    std::string text;
    uint16_t buttons = 0;
    uint8_t kind = 0;
};

// The stack of messages of the message box: the newest is shown, each
// acknowledgement brings back the one below it. Messages arrive while the box
// waits (from timers and from code that runs inside the wait), so the stack
// has a fixed number of entries; when it is full the oldest waiting message
// gives way to the new one.
class TMsgStack {
public:
    static constexpr int kCapacity = 100;

    // Puts a message on top. Returns false when the oldest had to be dropped
    // to make room; `dropped` then receives it.
    bool Push(const RMsgHist& message, RMsgHist* dropped = nullptr);
    // Takes the top message off (nothing when empty).
    RMsgHist Pop();

    // MsgTop: the number of stacked messages; entry Top()-1 is the one shown.
    int Top() const { return top_; }
    const RMsgHist& Shown() const;
    const RMsgHist& Entry(int i) const { return entries_[static_cast<size_t>(i)]; }

    // A button or Enter acknowledged the shown message.
    bool clicked = false;

private:
    std::array<RMsgHist, kCapacity> entries_{};
    int top_ = 0;
};

// The text as the box's label gets it: the label wraps at blanks by itself,
// so only runs without a blank are broken, after every 35 characters; a run
// that is a path breaks after its last "/" or "\\" before that, so that a
// file's name stays whole. A CR or LF starts the count again. Characters are
// counted, not bytes.
std::string PrepareMsgText(const std::string& text);

}  // namespace tolvex
