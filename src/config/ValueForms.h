#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The value forms of the configuration file.

// A whole word as a 32-bit integer: optional sign, then decimal digits, or
// "$", "x" or "0x" and hexadecimal digits (which may fill all 32 bits).
// Anything else, an empty word or a value out of range fails.
bool ParseCfgInt(const std::string& word, int32_t& value);
bool ParseCfgInt64(const std::string& word, int64_t& value);
// The same after optional leading blanks (the SETUP block's values).
bool ParseSetupInt(const std::string& text, int32_t& value);

// The integer formed by the leading decimal digits of a text (after an
// optional sign); 0 when there are none. "2.5" gives 2, "10*2" gives 10.
int64_t LeadingDigits(const std::string& text);

// A real in plain decimal notation with a point, at most 15 significant
// digits and never an exponent, so that ParseNumber reads it back: 0.00001,
// 1234.5, 100000000000000000000.
std::string FormatCfgReal(long double value);

// Positions in a value count characters, not bytes, as they did when every
// character was one byte: a cut by bytes could split a UTF-8 sequence, and
// one invalid byte makes the next read decode the whole file as Windows-1250.
// The byte offset of the 1-based character `position`; npos when the text is
// shorter.
size_t CharOffset(const std::string& text, size_t position);
// The text from its 1-based character `position` on; empty when shorter.
std::string TailFromChar(const std::string& text, size_t position);

}  // namespace tolvex
