/*
 * Compares the text built from a unit address, a letter and four axis deltas with a table of
 * expected blocks.
 */
#include "machine/moves/MoveBlock.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolvex {
namespace {

TEST(MoveBlockTest, TrailingZeroFieldsAreLeftOut) {
    // This value has no positive int64_t counterpart, so printing it by negation would overflow.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        char address, letter;
        // Zeros before a nonzero field stay, since position tells the axis; the first field always
        // stays.
        AxisSteps4 delta;
        const char* block;
    } cases[] = {
        {'0', 'L', {0, 0, -250, 0}, "0L0,0,-250"},
        {'0', 'L', {5, 0, 0, 0}, "0L5"},
        {'0', 'L', {0, 0, 0, 0}, "0L0"},
        {'0', 'C', {1, -2, 3, -4}, "0C1,-2,3,-4"},
        {'1', 'L', {0, 7, 0, 0}, "1L0,7"},
        {'2', 'L', {0, 0, 0, 9}, "2L0,0,0,9"},
        {'0', 'L', {-1, 0, 0, 0}, "0L-1"},
        {'0', 'L', {kMin, 0, 0, 0}, "0L-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(MoveBlock(c.address, c.letter, c.delta), c.block);
    }
}

}  // namespace
}  // namespace tolvex
