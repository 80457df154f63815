/*
 * Converts between numbers, flag arrays and their binary or hexadecimal texts. The hex functions
 * share one digit table and one digit parser, so output is upper case while input may be either
 * case. Only the binary-to-hex conversion talks to the user; the others report bad input through
 * their result or ignore it.
 */
#include "base/BitHelpers.h"

#include <cstdlib>

#include "base/PlainMessage.h"

namespace tolvex {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string ByteToHex(uint8_t value) { return {kHexDigits[value >> 4], kHexDigits[value & 0xF]}; }

std::string WordToHex4(uint16_t value) { return ByteToHex(value >> 8) + ByteToHex(value & 0xFF); }

bool WordToBits(uint16_t word, uint8_t* flags) {
    for (int i = 0; i < 16; ++i) flags[i] = (word >> i) & 1;
    return (word & 0x8000) != 0;
}

// Only the exact value 1 counts as set; a flag byte of 2 or 255 leaves its bit clear.
uint16_t BitsToWord(const uint8_t* flags) {
    uint16_t word = 0;
    for (int i = 0; i < 16; ++i)
        if (flags[i] == 1) word |= static_cast<uint16_t>(1u << i);
    return word;
}

uint16_t PowerOfTwo(uint8_t n) { return n >= 16 ? 0 : static_cast<uint16_t>(1u << n); }

uint8_t DwordByte0(uint32_t value) { return value & 0xFF; }
uint8_t DwordByte1(uint32_t value) { return (value >> 8) & 0xFF; }
uint8_t DwordByte2(uint32_t value) { return (value >> 16) & 0xFF; }

int64_t BinTextToInt(const std::string& text) {
    uint64_t value = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        size_t distance = n - 1 - i;
        // Collected unsigned so that a digit 63 places from the end can set the sign bit; "101"
        // adds 4 and 1 to give 5.
        if (text[i] == '1' && distance < 64) value |= uint64_t{1} << distance;
    }
    return static_cast<int64_t>(value);
}

void IntToBinText(int32_t value, uint8_t topBit, std::string& out) {
    const uint32_t v = static_cast<uint32_t>(value);
    out.clear();
    // The counter is an int because it has to reach -1 to end the loop. Value 5 with topBit 3
    // gives "0101".
    for (int bit = topBit; bit >= 0; --bit) out += ((v >> (bit % 32)) & 1) ? '1' : '0';
}

void IntToBinTextTrim(int32_t value, std::string& out) {
    // Widened before taking the absolute value, since that of the lowest int32_t does not fit 32
    // bits. The sign is lost: -5 gives "101".
    const uint32_t v = static_cast<uint32_t>(std::llabs(static_cast<long long>(value)));
    std::string s;
    for (int bit = 31; bit >= 0; --bit) s += ((v >> bit) & 1) ? '1' : '0';
    size_t first = s.find('1');
    out = first == std::string::npos ? s : s.substr(first);
}

bool HexTextToChars(const std::string& hex, std::string& out) {
    // Built aside and copied at the end, which keeps out unchanged when a later digit fails.
    std::string s;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigitValue(hex[i]);
        if (hi < 0) return false;
        if (i + 1 == hex.size()) {
            s += static_cast<char>(hi);
            break;
        }
        int lo = HexDigitValue(hex[i + 1]);
        if (lo < 0) return false;
        s += static_cast<char>(hi * 16 + lo);
    }
    out = s;
    return true;
}

void BinTextToHexText(const std::string& text, std::string& out) {
    if (text.find_first_not_of("01") != std::string::npos) {
        ShowPlainMessage("This is not binary number");
        out.clear();
        return;
    }
    // The outer modulo avoids four extra zeros when the length already fits. "10110" gets three
    // zeros, becomes "00010110" and gives "16"; an empty text stays empty.
    std::string bits = std::string((4 - text.size() % 4) % 4, '0') + text;
    out.clear();
    for (size_t i = 0; i < bits.size(); i += 4) {
        int v = 0;
        for (size_t j = 0; j < 4; ++j) v = v * 2 + (bits[i + j] - '0');
        out += kHexDigits[v];
    }
}

}  // namespace tolvex
