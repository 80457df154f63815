#pragma once
#include <string>

namespace tolvex {

// Lines below the command protocol: "!" + the command + CR, not counted in
// the link statistics and not logged, over the active transport (so
// detection and the hardware list work on USB and TCP as on serial). They
// speak the mode the link is in: a line to a unit in checksum mode
// (UnitTakesChecksums) carries its checksum as a command would, and the
// answer's checksum is checked and removed; without it such a unit takes
// nothing and answers "incomplete". Each holds the link-busy guard: a
// refused one writes nothing and reads nothing.

// What came back for a raw line.
enum class RawReply {
    None,     // no line within the time
    NotUnit,  // an empty line, or the line itself sent back ("!...")
    Unclear,  // a unit's line that answers nothing: another status than
              // accepted, or no sound checksum from a unit in checksum mode
    Clear,    // accepted (its interrupt bit aside), any checksum removed
};

// Writes the line and reads one line within timeoutMs into `answer` (a
// leading LF removed).
RawReply RawAsk(const std::string& command, int timeoutMs, std::string& answer);
// What a line read in answer to a raw line is: a leading LF and, for a
// summed line, a sound checksum removed from `answer`. For the port search,
// which reads its slot directly.
RawReply SortRawAnswer(bool summed, std::string& answer);
// Writes the line, then waits up to timeoutMs for the unit's answer and
// throws it away, so that it cannot pass for the answer of the next command.
void RawWriteDrained(const std::string& command, int timeoutMs);
// The line as it goes on the wire for `command`, CR included; summed or
// not as given, for a unit whose mode is not yet the link's.
std::string RawWireLine(const std::string& command);
std::string RawWireLine(const std::string& command, bool summed);
// The answer is a unit's, not the echo of the line by a loop-back plug or a
// terminal: not empty and not starting with "!".
bool IsUnitAnswer(const std::string& line);

}  // namespace tolvex
