#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// Busy is the unit's "wait and send again", never a refusal: the command is
// sent again after the move loop's pause for as long as the unit answers
// busy. The wait ends on the operator's halt request (left set for the loop
// that serves it) or on a pending interrupt of the addressed interpolator,
// and at SettleBoundMs with Halted set; the result is then 1.
uint8_t SendUntilTaken(uint8_t (*send)(const std::string&), const std::string& command);

}  // namespace tolvex
