#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tolvex::sim {

// The number forms of the units' commands and answers, read and written as
// the units do. The simulator checks the program's forms, so it keeps these
// of its own rather than borrowing the program's helpers.

// A whole decimal number (a leading "-" allowed) and nothing else.
bool Whole(const std::string& text, int64_t& value);
// One to `maxDigits` hexadecimal digits, either case, and nothing else.
bool ReadHex(const std::string& text, size_t maxDigits, unsigned& value);
// Exactly two hexadecimal digits: a mask, output or register byte, an address.
bool ReadHexByte(const std::string& text, unsigned& value);
// A byte as the units write it: two upper-case hexadecimal digits.
std::string HexByte(unsigned value);
// One upper-case hexadecimal digit for the low four bits (a status digit).
char HexDigit(unsigned value);

}  // namespace tolvex::sim
