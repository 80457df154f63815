#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// After a switch, an interrupt or a halt stopped an interpolator's axes:
// polls its "SR6" (`ip` is its address text, `send` its channel) every 5 ms
// until bit 6 (moving) is clear, since two position reads may agree while
// the axes still coast along the stop ramp. A busy answer is a unit still
// stopping. Ends early on the operator's halt request (left set for the
// caller). False with Halted when the register is refused or the axes still
// move at SettleBoundMs.
bool WaitAxesAtRest(const std::string& ip, uint8_t (*send)(const std::string&));

}  // namespace tolvex
