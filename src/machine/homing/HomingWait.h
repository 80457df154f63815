#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

enum class HomingWaitEnd {
    Switch,  // the unit reported its interrupt (IntrPending)
    Ended,   // the move ended without it (SR6 bit 6 clear)
    Halt,    // the operator's halt (HaltRequest)
    Failed,  // "SR6" refused (a busy answer is asked again), or the bound passed (Halted set)
};

// Polls "SR6" of Ip1 (`ip` is its address text) every 5 ms until the
// interrupt arrives (the answer's status or the register's bit 7; either
// sets the interrupt flag), the move ends or the operator halts; the second
// form on another channel (its send and its interrupt flag). The move itself
// takes `moveMs` at most; 10 s beyond twice that the wait gives up, logs it
// and sets Halted, so a machine that never reports an end cannot hang homing.
// On Ip1 `moveMs` is the time at the nominal speed: the unit runs it at the
// feed override in force, so the bound grows by it (an override of 20 %
// makes the search five times as long, and a slow machine that works is not
// given up on).
// A wait that ends on the halt or fails (the bound, a refused "SR6") stops
// the axes before it returns (StopHomingMove): the search runs towards the
// end of its travel, and the failure path that follows takes the reference
// input out of the masks.
HomingWaitEnd WaitForSwitch(const std::string& ip, long double moveMs);
HomingWaitEnd WaitForSwitchOn(const std::string& ip, uint8_t (*send)(const std::string&), bool& pending,
                              long double moveMs);

// A homing command to Ip1 (address included) through SendCommand, sent
// again for as long as the unit answers busy: busy is the unit's "send
// again", not a refusal, and a busy answer must not end homing. Also while
// an interrupt is pending, which homing serves itself. Ends on the
// operator's halt request and at SettleBoundMs (Halted set); the result is
// then 1.
uint8_t SendHomingCommand(const std::string& command);
// The same through another channel's send (Ip2's, the independent Z unit's).
uint8_t SendHomingCommandOn(uint8_t (*send)(const std::string&), const std::string& command);

// "H" until the unit takes it, "SR6" until bit 6 (moving) is clear (a busy
// or unreadable status is asked again), then "D" (sent again while answered
// busy, never after a refusal or a link that gave up) for what the halt left
// held and its interrupt (the flag `pending` cleared with it). The
// operator's halt request does not end it: it is the halt being served.
// Bounded by SettleBoundMs; a Halted raised before stays raised, and axes
// still moving at the bound, or a "D" never taken, raise it. True when the
// axes were seen standing.
bool StopHomingMove(const std::string& ip, uint8_t (*send)(const std::string&), bool& pending);
// The same for a unit whose "SR6" answer the send does not leave in
// LastAnswer (the independent Z unit): `readSr6` sends it and gives the
// send's result, the register in `value` when it is 0.
using Sr6Reader = uint8_t (*)(const std::string& ip, uint8_t (*send)(const std::string&), unsigned& value);
// `unreachable`, where given, tells that no send reaches the unit any more
// (its link found lost): the stop ends there, not at the bound.
bool StopHomingMoveOn(const std::string& ip, uint8_t (*send)(const std::string&), Sr6Reader readSr6, bool& pending,
                      bool (*unreachable)() = nullptr);

}  // namespace tolvex
