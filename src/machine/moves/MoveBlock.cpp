#include "machine/moves/MoveBlock.h"

namespace tolvex {

std::string MoveBlock(char address, char letter, const AxisSteps4& delta) {
    const int64_t d[4] = {delta.X, delta.Y, delta.Z, delta.A};
    size_t fields = 4;
    while (fields > 1 && d[fields - 1] == 0) --fields;
    std::string block{address, letter};
    for (size_t i = 0; i < fields; ++i) {
        if (i > 0) block += ',';
        block += std::to_string(d[i]);
    }
    return block;
}

}  // namespace tolvex
