#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The send entry point of every unit command (address character + command
// text) on the channels Ip1 (which also reaches the other units by their
// addresses), Ip2 and Ip3. The answer is left in LastAnswer.
// Results: 0 accepted, 1 busy, 2..7 the unit's error status, 16 unreadable
// answer, 17 no answer or link not open, 18 checksum mismatch.
uint8_t SendCommand(const std::string& command);
uint8_t SendCommandIp2(const std::string& command);
uint8_t SendCommandIp3(const std::string& command);

}  // namespace tolvex
