#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// Trim and UpperCaseStr (base/TextHelpers.h) on the text itself, for a line
// too long to copy.
void TrimInPlace(std::string& text);
void UpperCaseInPlace(std::string& text);

// Eight bytes read as one word, a..z upper-cased: every line of a program
// passes here, eight characters at a time. In each byte the sums carry into
// its top bit exactly when its low seven bits are at least 'a', and more
// than 'z'; a byte with its own top bit set (UTF-8) is no letter.
inline uint64_t UpperCaseEight(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kLow7 = 0x7f * kOnes;
    constexpr uint64_t kTop = 0x80 * kOnes;
    const uint64_t low = w & kLow7;
    const uint64_t fromA = low + (0x80 - 'a') * kOnes;
    const uint64_t beyondZ = low + (0x80 - 'z' - 1) * kOnes;
    const uint64_t lower = fromA & ~beyondZ & ~w & kTop;
    return w - (lower >> 2);  // 'a' - 'A' is 0x20
}

}  // namespace tolvex
