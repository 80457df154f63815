#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

enum class HomingWaitEnd {
    Switch,  // the unit reported its interrupt (IntrPending)
    Ended,   // the move ended without it (SR6 bit 6 clear)
    Halt,    // the operator's halt (HaltRequest)
    Failed,  // "SR6" refused, or the bound passed (Halted set)
};

// Polls "SR6" of Ip1 (`ip` is its address text) every 5 ms until the
// interrupt arrives (the answer's status or the register's bit 7; either
// sets the interrupt flag), the move ends or the operator halts; the second
// form on another channel (its send and its interrupt flag). The move itself
// takes `moveMs` at most; 10 s beyond twice that the wait gives up, logs it
// and sets Halted, so a machine that never reports an end cannot hang homing.
HomingWaitEnd WaitForSwitch(const std::string& ip, long double moveMs);
HomingWaitEnd WaitForSwitchOn(const std::string& ip, uint8_t (*send)(const std::string&), bool& pending,
                              long double moveMs);

}  // namespace tolvex
