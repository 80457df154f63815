/*
 * Adds up bytes in a wrapping uint8_t: "!0?," is 0x21+0x30+0x3F+0x2C = 0xBC, then formatted as
 * hex.
 */
#include "comm/Checksum.h"

#include "app/BitHelpers.h"

namespace tolvex {

uint8_t LineChecksum(std::string_view text) {
    uint8_t sum = 0;
    for (char c : text) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    return sum;
}

std::string LineChecksumHex(std::string_view text) { return ByteToHex(LineChecksum(text)); }

}  // namespace tolvex
