#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

class SettleTimer;

// Pause between two sends of a command the unit answered busy.
constexpr uint32_t kMoveBusyPauseMs = 5;

// What ends a busy resend early, what bounds it and how it pauses.
struct BusyResendRules {
    // The wait's bound; none: SettleBoundMs from the first send. A stop
    // gives the one bound of its whole sequence ("H", "SR6", "D").
    const SettleTimer* bound = nullptr;
    // The operator's halt request ends it (left set for the loop that
    // serves it). Not while the halt itself is being served.
    bool endOnHalt = true;
    // A pending interrupt of the addressed interpolator ends it: the unit
    // stays busy until it is served. Not for the one who serves it.
    bool endOnInterrupt = true;
    // The pause processes pending window messages, so that the operator's
    // STOP and HALT are taken while the unit is asked again (up to the
    // settling bound). Only the serving of a halt or an interrupt, which has
    // nothing left for them to stop, may leave them waiting.
    bool withMessages = true;
};

// Busy is the unit's "wait and send again", never a refusal: the command is
// sent again after the move loop's pause for as long as the unit answers
// busy. The wait ends on the operator's halt request or on a pending
// interrupt of the addressed interpolator (as the rules say), and at the
// bound with Halted set and the command kept in LinkFailure as one the unit
// kept busy; the result is then 1. Any other answer ends it: a
// refused command, and one the link gave up on (it may have run), is never
// sent again here.
uint8_t SendUntilTaken(uint8_t (*send)(const std::string&), const std::string& command,
                       const BusyResendRules& rules = {});

// The rules of a read (inputs, a status register): it changes nothing on
// the unit, so a busy answer is asked again whatever else is pending:
// neither the operator's halt nor an interrupt ends it, as their causes are
// often what is read. Only the bound ends a unit kept busy; meanwhile the
// window takes the operator's STOP and HALT for the caller to serve.
constexpr BusyResendRules kReadRules{nullptr, false, false, true};

// A read on the channel of Ip1 (with the units it reaches by their
// addresses), Ip2 or Ip3, under kReadRules.
uint8_t SendReadIp1(const std::string& command);
uint8_t SendReadIp2(const std::string& command);
uint8_t SendReadIp3(const std::string& command);

}  // namespace tolvex
