/*
 * Checks that AnaInLinPointsToTab fills a channel's table with straight lines between neighbouring
 * set points and that entries before the first and after the last point stay at -1.
 */
#include <gtest/gtest.h>

#include "config/records/AioUnits.h"

namespace tolvex {
namespace {

TEST(AioUnits, TableIsInterpolatedBetweenSetPointsOnly) {
    TAioInput& in = AioUnits[2][5];
    in.LinPoints.fill(LinNoPoint);
    in.LinTab.fill(-1);
    // From 10 at 100 to 30 at 104 each step adds 5, so 101 gives 15. The 0 at 106 is a real point,
    // not a gap.
    in.LinPoints[100] = 10;
    in.LinPoints[104] = 30;
    in.LinPoints[106] = 0;
    AnaInLinPointsToTab(2, 5);
    const struct {
        int k;
        long double want;
    } cases[] = {{99, -1}, {100, 10}, {101, 15}, {103, 25}, {104, 30}, {105, 15}, {106, 0}, {107, -1}, {1000, -1}};
    for (const auto& c : cases) EXPECT_EQ(in.LinTab[c.k], c.want) << c.k;
}

}  // namespace
}  // namespace tolvex
