/*
 * Converts between configuration text and numbers, and finds places in UTF-8 text by character.
 * The integer readers share one parser, which yields a sign and an unsigned magnitude already
 * checked against the bit width; the caller then applies the sign. They return false on a bad word
 * and leave the output value untouched, whereas LeadingDigits takes the digits it can and has no
 * failure result. The functions keep no state between calls.
 */
#include "config/ValueForms.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tolvex {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Magnitude and sign of a whole-word integer; hex may fill `bits` bits.
bool ParseMagnitude(const std::string& w, int bits, bool& negative, uint64_t& magnitude) {
    size_t i = 0;
    negative = false;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) negative = w[i++] == '-';
    bool hex = false;
    if (i < w.size() && (w[i] == '$' || w[i] == 'x' || w[i] == 'X')) {
        hex = true, ++i;
    } else if (i + 1 < w.size() && w[i] == '0' && (w[i + 1] == 'x' || w[i + 1] == 'X')) {
        hex = true, i += 2;
    }
    if (i == w.size()) return false;
    // 64 bits is a case of its own because shifting a 64-bit number by 64 is undefined.
    const uint64_t limit = bits == 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << bits) - 1;
    uint64_t v = 0;
    for (; i < w.size(); ++i) {
        int d = hex ? HexDigit(w[i]) : (w[i] >= '0' && w[i] <= '9' ? w[i] - '0' : -1);
        if (d < 0) return false;
        const uint64_t base = hex ? 16 : 10;
        // Tested before the multiplication, so v never wraps: in 32-bit hex, v = 0x10000000
        // already exceeds (limit - d) / 16 = 0x0FFFFFFF, and a further digit is refused.
        if (v > (limit - d) / base) return false;
        v = v * base + d;
    }
    if (!hex) {
        // Decimal values must fit the signed range.
        const uint64_t maxPos = limit >> 1;
        // The negative side reaches one further: in 32 bits 2147483648 is refused and -2147483648
        // is taken.
        if (v > maxPos + (negative ? 1 : 0)) return false;
    }
    magnitude = v;
    return true;
}

}  // namespace

bool ParseCfgInt(const std::string& word, int32_t& value) {
    bool negative = false;
    uint64_t m = 0;
    if (!ParseMagnitude(word, 32, negative, m)) return false;
    uint32_t u = static_cast<uint32_t>(m);
    // Negated as unsigned, where wrapping is defined, so -2147483648 needs no special case. Hex
    // without a sign may set the top bit: $FFFFFFFF becomes -1.
    if (negative) u = 0u - u;
    value = static_cast<int32_t>(u);
    return true;
}

bool ParseCfgInt64(const std::string& word, int64_t& value) {
    bool negative = false;
    uint64_t m = 0;
    if (!ParseMagnitude(word, 64, negative, m)) return false;
    if (negative) m = 0 - m;
    value = static_cast<int64_t>(m);
    return true;
}

bool ParseSetupInt(const std::string& text, int32_t& value) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return ParseCfgInt(text.substr(i), value);
}

int64_t LeadingDigits(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Stops while any further digit would still fit; the remaining digits are dropped, so an
        // overlong number gives its leading part.
        if (v > (std::numeric_limits<int64_t>::max() - 9) / 10) break;
        v = v * 10 + (text[i] - '0');
    }
    return negative ? -v : v;
}

std::string FormatCfgReal(long double value) {
    // Infinity and NaN have no digits to place, so they are written as 0.
    if (!std::isfinite(value)) return "0";
    if (value == 0) return "0";
    // Whole numbers of at most 15 digits come out of the general path as
    // their digits; most table entries are such (-999999), and a file holds
    // tens of thousands of them.
    if (std::fabs(value) < 1e15L && value == std::trunc(value)) return std::to_string(static_cast<long long>(value));
    // 15 significant digits in scientific form, then placed by hand.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14Le", value);
    std::string s = buf;
    const size_t e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string mantissa = s.substr(0, e);
    const bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    const int pointAfter = exponent + 1;   // digits before the decimal point
    // Trailing zeros are already gone from digits. 0.00001 has digits 1 and pointAfter -4, so four
    // zeros follow the point; 1234.5 has 12345 and 4; 1e20 has 1 and 21, so 20 zeros are appended.
    if (pointAfter <= 0) {
        out = "0." + std::string(-pointAfter, '0') + digits;
    } else if (pointAfter >= static_cast<int>(digits.size())) {
        out = digits + std::string(pointAfter - digits.size(), '0');
    } else {
        out = digits.substr(0, pointAfter) + "." + digits.substr(pointAfter);
    }
    return negative ? "-" + out : out;
}

size_t CharOffset(const std::string& text, size_t position) {
    if (position == 0) return std::string::npos;
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) start no character; skipping them puts the offset on a
        // lead byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (++chars == position) return i;
    }
    return std::string::npos;
}

std::string TailFromChar(const std::string& text, size_t position) {
    const size_t at = CharOffset(text, position);
    return at == std::string::npos ? std::string() : text.substr(at);
}

}  // namespace tolvex
