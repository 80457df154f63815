#include "comm/Checksum.h"

namespace tolvex {

uint8_t LineChecksum(std::string_view text) {
    uint8_t sum = 0;
    for (char c : text) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    return sum;
}

std::string LineChecksumHex(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    uint8_t sum = LineChecksum(text);
    return {kHex[sum >> 4], kHex[sum & 15]};
}

}  // namespace tolvex
