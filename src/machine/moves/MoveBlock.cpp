#include "machine/moves/MoveBlock.h"

#include <charconv>

namespace tolvex {

std::string MoveBlock(char address, char letter, const AxisSteps4& delta) {
    const int64_t d[4] = {delta.X, delta.Y, delta.Z, delta.A};
    size_t fields = 4;
    while (fields > 1 && d[fields - 1] == 0) --fields;
    // Laid out in place: a block the unit has no room for yet is built
    // again at every offer.
    char buf[2 + 4 * 21];
    char* p = buf;
    *p++ = address;
    *p++ = letter;
    for (size_t i = 0; i < fields; ++i) {
        if (i > 0) *p++ = ',';
        p = std::to_chars(p, buf + sizeof buf, d[i]).ptr;
    }
    return std::string(buf, p);
}

}  // namespace tolvex
