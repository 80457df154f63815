#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// Sends one command (address character + command text) to a unit over the
// main link and waits for its answer line; the answer is left in LastAnswer.
// The result: 0 accepted, 1 busy, 2..7 the unit's error status, 16 unreadable
// answer, 17 no answer or link not open, 18 checksum mismatch.
// This is a single exchange; retries and packets are not part of it.
uint8_t SendCommand(const std::string& command);

}  // namespace tolvex
