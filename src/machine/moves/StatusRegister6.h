#pragma once
#include <string>

namespace tolvex {

// Status register 6 of a unit, read with "SR6" through SendIndepZ: bit 6
// (0x40) the unit is moving, bit 7 (0x80) an interrupt occurred. `address`
// is the unit's address text. An answer whose register cannot be read counts
// as all bits clear.

// The register in an answer to "SR6": the two hexadecimal digits after the
// status and its comma.
unsigned Sr6Register(const std::string& answer);

// The register read through SendIndepZ; false when no answer came, the unit
// did not accept the command or the register cannot be read. A wait that
// needs to know whether the axes still move reads it here: a failed read
// tells nothing about them.
bool ReadSR6Register(const std::string& address, unsigned& value);

// True when bit 6 is set.
bool TestSR6Bit6(const std::string& address);
void ReadSR6Bits(const std::string& address, bool& bit7, bool& bit6);

}  // namespace tolvex
