#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvex {

// The link's checksum: the sum of the byte values of the text, modulo 256.
uint8_t LineChecksum(std::string_view text);
// The same as two upper-case hexadecimal digits ("!0?," gives "BC").
std::string LineChecksumHex(std::string_view text);

}  // namespace tolvex
