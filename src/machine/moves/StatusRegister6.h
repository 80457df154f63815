#pragma once
#include <string>

namespace tolvex {

// Status register 6 of a unit, read with "SR6" through SendIndepZ: bit 6
// (0x40) the unit is moving, bit 7 (0x80) an interrupt occurred. `address`
// is the unit's address text. A busy answer is asked again under the busy
// rule; an answer whose register cannot be read counts as all bits clear.

// The register in an answer to "SR6": the two hexadecimal digits after the
// status and its comma.
unsigned Sr6Register(const std::string& answer);

// What an answer to "SR6" tells: the register (status 0, the interrupt bit
// aside, and two hexadecimal digits), busy (nothing yet: asked again), or
// nothing at all (no answer, a link that gave up, a refusal, a register that
// cannot be read): a wait cannot tell from it whether the axes still move.
enum class Sr6Answer { Read, Busy, Unreadable };
Sr6Answer ClassifySr6Answer(const std::string& answer, unsigned& value);

// The register read through SendIndepZ; false when no answer came, the unit
// did not accept the command or the register cannot be read. A wait that
// needs to know whether the axes still move reads it here: a failed read
// tells nothing about them.
bool ReadSR6Register(const std::string& address, unsigned& value);

// True when bit 6 is set.
bool TestSR6Bit6(const std::string& address);
void ReadSR6Bits(const std::string& address, bool& bit7, bool& bit6);

}  // namespace tolvex
