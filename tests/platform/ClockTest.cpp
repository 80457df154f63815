/*
 * Drives the 64-bit millisecond clock with set readings across a 32-bit wrap, then with the real
 * timer.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "support/FakeClock.h"

namespace tolvex {
namespace {

TEST(Clock, ReadingLowerThanTheLastAddsOneWrap) {
    test::FakeClock clock(0xFFFFFFF0u);
    EXPECT_EQ(GetTickCount64ms(), 0xFFFFFFF0ull);
    clock.Set(5);  // the 32-bit timer wrapped
    EXPECT_EQ(GetTickCount64ms(), (1ull << 32) + 5);
    // 7 is above 5, so no second wrap is added.
    clock.Set(7);
    EXPECT_EQ(GetTickCount64ms(), (1ull << 32) + 7);
}

TEST(Clock, RealClockMovesForward) {
    uint64_t a = GetTickCount64ms();
    SleepMs(3);
    // Of the 3 ms slept, whole-millisecond readings may show only 2.
    EXPECT_GE(GetTickCount64ms(), a + 2);
}

}  // namespace
}  // namespace tolvex
