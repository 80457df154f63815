#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvex {

// The link's checksum: the sum of the byte values of the text, modulo 256.
uint8_t LineChecksum(std::string_view text);
// The same as two upper-case hexadecimal digits ("!0?," gives "BC").
std::string LineChecksumHex(std::string_view text);
// An answer ends with its checksum: two hexadecimal digits over everything
// before them, after a separating character. True when they match; the
// separator and the digits are then removed. `sum` is what the text before
// the digits sums to (left as it was when the answer is shorter than two
// characters), for the error log.
bool StripAnswerChecksum(std::string& answer, uint8_t& sum);

}  // namespace tolvex
