/*
 * Checks the helpers that treat four axes as one value: clearing, smallest and largest, and access
 * by index, plus two plain number helpers for braking distance and ranges. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include "base/AxisHelpers.h"

namespace tolvex {
namespace {

TEST(AxisHelpers, ClearSetsEveryAxisToZero) {
    AxisPos4 p{1.5L, -2, 3, 4};
    ClearPoint(p);
    EXPECT_EQ(p.X, 0);
    EXPECT_EQ(p.Y, 0);
    EXPECT_EQ(p.Z, 0);
    EXPECT_EQ(p.A, 0);

    AxisSteps4 s{1, -2, 3, 4};
    ClearPos64(s);
    EXPECT_EQ(s.X, 0);
    EXPECT_EQ(s.Y, 0);
    EXPECT_EQ(s.Z, 0);
    EXPECT_EQ(s.A, 0);

    AxisFlags4 f{1, 1, 1, 1};
    ClearAxisFlags(f);
    // The sum is enough only because the flags are unsigned or 0/1 values that do not cancel out.
    EXPECT_EQ(f.X + f.Y + f.Z + f.A, 0);
}

struct MinMaxCase {
    AxisPos4 point;
    long double min;
    long double max;
};

const MinMaxCase kMinMaxCases[] = {
    {{1, 2, 3, 4}, 1, 4},
    {{4, 3, 2, 1}, 1, 4},
    {{0, -5, 7, 2}, -5, 7},
    {{2, 2, 2, 2}, 2, 2},
    {{-1, -2, -3, -0.5L}, -3, -0.5L},
};

TEST(AxisHelpers, MinAndMaxLookAtAllFourAxes) {
    for (const auto& c : kMinMaxCases) {
        EXPECT_EQ(MinOfAxes(c.point), c.min);
        EXPECT_EQ(MaxOfAxes(c.point), c.max);
    }
}

// The results follow v * v / (2 * a): 10 * 10 / (2 * 5) = 10 and 3 * 3 / (2 * 0.5) = 9. Squaring
// drops the sign, so a move in the negative direction gives the same positive distance.
TEST(AxisHelpers, BrakingDistance) {
    EXPECT_EQ(BrakingDistance(10, 5), 10);
    EXPECT_EQ(BrakingDistance(-10, 5), 10);
    EXPECT_EQ(BrakingDistance(0, 5), 0);
    EXPECT_EQ(BrakingDistance(3, 0.5L), 9);
}

struct RangeCase {
    int32_t low, high, value;
    bool expected;
};

// Bounds given in the wrong order match nothing and are not swapped. The full int32 range is there
// because a test by subtracting the bounds would overflow.
const RangeCase kRangeCases[] = {
    {1, 5, 1, true},   {1, 5, 5, true},   {1, 5, 3, true},  {1, 5, 0, false},
    {1, 5, 6, false},  {-3, -1, -2, true}, {5, 1, 3, false}, {INT32_MIN, INT32_MAX, 0, true},
};

TEST(AxisHelpers, InRangeIncludesBothEnds) {
    for (const auto& c : kRangeCases) {
        EXPECT_EQ(InRange(c.low, c.high, c.value), c.expected) << c.low << ".." << c.high << " " << c.value;
    }
}

TEST(AxisHelpers, AxisOfReadsAndWritesByIndex) {
    AxisPos4 p{1, 2, 3, 4};
    // The cast selects the const overload; the write below needs the one returning a reference
    // into the point.
    for (int a = 0; a < 4; ++a) EXPECT_EQ(AxisOf(static_cast<const AxisPos4&>(p), a), a + 1);
    AxisOf(p, 2) = 9;
    EXPECT_EQ(p.Z, 9);
    EXPECT_EQ(p.A, 4);
}

}  // namespace
}  // namespace tolvex
