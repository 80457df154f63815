#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The independent Z unit's answer to `command` (without its address) as a
// send's result: busy (whether or not it carries the interrupt bit), its
// status digit with the interrupt bit, or no answer / an unreadable one.
uint8_t IndepZUnitSend(const std::string& command);

// A wait of the unit that gives up leaves the head running towards where its
// block ends, often the end of its travel: "H" until the unit takes it,
// "SR6" until the head stands, then "D" for what the halt left held and the
// unit's interrupt, as homing stops Ip1. The operator's halt request does not
// end it (it is the halt being served); bounded by SettleBoundMs. A Halted
// raised before stays raised, a head still moving at the bound raises it.
// True when the head was seen standing.
bool HaltIndepZAxis();

}  // namespace tolvex
