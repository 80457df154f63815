/*
 * Sums the bytes of a line into an eight-bit checksum and uses the same sum to verify and strip
 * answers.
 */
#include "comm/link/Checksum.h"

#include "base/BitHelpers.h"

namespace tolvex {

uint8_t LineChecksum(std::string_view text) {
    uint8_t sum = 0;
    for (char c : text) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    return sum;
}

std::string LineChecksumHex(std::string_view text) { return ByteToHex(LineChecksum(text)); }

bool StripAnswerChecksum(std::string& answer, uint8_t& sum) {
    const size_t n = answer.size();
    if (n < 2) return false;
    sum = LineChecksum(std::string_view(answer).substr(0, n - 2));
    const int hi = HexDigitValue(answer[n - 2]);
    const int lo = HexDigitValue(answer[n - 1]);
    if (hi < 0 || lo < 0 || sum != hi * 16 + lo) return false;
    // "0,5C" sums 30+2C to 5C and leaves "0"; a bare "00" has no separator and leaves the empty
    // text.
    answer.erase(n >= 3 ? n - 3 : 0);
    return true;
}

}  // namespace tolvex
