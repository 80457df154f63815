/*
 * Turns text into numbers and back; a parse counts only when from_chars stops at the very end of
 * the text, so "12 " and "+5" are refused.
 */
#include "unitsim/SimText.h"

#include <charconv>

namespace tolvex::sim {

bool Whole(const std::string& text, int64_t& value) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // Value may change even on failure: "12x" returns false but leaves 12 there, while an overflow
    // leaves it untouched.
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ReadHex(const std::string& text, size_t maxDigits, unsigned& value) {
    if (text.empty() || text.size() > maxDigits) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ReadHexByte(const std::string& text, unsigned& value) { return text.size() == 2 && ReadHex(text, 2, value); }

char HexDigit(unsigned value) { return "0123456789ABCDEF"[value & 15]; }

std::string HexByte(unsigned value) { return {HexDigit(value >> 4), HexDigit(value)}; }

}  // namespace tolvex::sim
