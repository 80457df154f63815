#pragma once
#include <string>

namespace tolvex {

// One send at a time on the link. Every send shares the packet buffer,
// CmdIndex and LastAnswer, and a send may let window messages through while
// it waits; a send that a handler started there would run in the middle of
// the outer one (a timer's position poll would split its packet). So every
// send entry point holds a LinkSendGuard for its whole length: the depth
// counts the sends in progress (a packet's busy poll is a send inside a
// send), and a send that starts while a send lets messages through is
// refused with 17 and logged.

class LinkSendGuard {
public:
    explicit LinkSendGuard(const std::string& command);
    ~LinkSendGuard();
    LinkSendGuard(const LinkSendGuard&) = delete;
    LinkSendGuard& operator=(const LinkSendGuard&) = delete;

    // The send started inside another send's wait: it must leave the link
    // alone and give 17.
    bool Refused() const { return refused_; }

private:
    bool refused_;
};

// Lets window messages through inside a send (the send's wait).
void ProcessMessagesInSend();

// A send is in progress or a packet is being gathered: a timer that would
// talk to the units skips its round.
bool LinkBusy();

}  // namespace tolvex
