#pragma once
#include <string>

namespace tolvex {

// Lines below the command protocol: "!" + the command + CR, no checksum, not
// counted in the link statistics and not logged, over the active transport
// (so detection and the hardware list work on USB and TCP as on serial).
// Each holds the link-busy guard: a refused one writes nothing and reads
// nothing.

// Writes the line and reads one line within timeoutMs; true when a line came.
bool RawQuery(const std::string& command, int timeoutMs, std::string& answer);
// Writes the line, then waits up to timeoutMs for the unit's answer and
// throws it away, so that it cannot pass for the answer of the next command.
void RawWriteDrained(const std::string& command, int timeoutMs);
// The answer is a unit's, not the echo of the line by a loop-back plug or a
// terminal: not empty and not starting with "!".
bool IsUnitAnswer(const std::string& line);

}  // namespace tolvex
