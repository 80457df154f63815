/*
 * Feeds splash texts through Update and checks the rows, their colours and the bar after it: the
 * newest text lands in row 0 and pushes older ones down, and the colours depend on the row and on
 * an Err: prefix.
 */
#include <gtest/gtest.h>

#include "base/SplashRows.h"

namespace tolvex {
namespace {

using C = TSplashRows::Colour;

TEST(TSplashRows, SevenLinesKeepTheNewestFiveWithTheirColours) {
    TSplashRows s;
    s.Reset();
    const char* lines[] = {"l1", "l2", "l3", "Err:l4", "l5", "l6", "l7"};
    for (const char* l : lines) s.Update(l);
    // Row 0 is the newest.
    const char* expected[] = {"l7", "l6", "l5", "Err:l4", "l3"};
    const C colours[] = {C::Lime, C::Green, C::Green, C::Maroon, C::Green};
    for (int row = 0; row < TSplashRows::kRows; ++row) {
        EXPECT_EQ(s.Line(row), expected[row]) << row;
        EXPECT_EQ(s.RowColour(row), colours[row]) << row;
    }
    EXPECT_EQ(s.LineCount(), 7);
    // The first line leaves the bar at 0 and later ones add 2, so seven lines give (7 - 1) * 2 =
    // 12.
    EXPECT_EQ(s.BarPosition(), 12);
}

TEST(TSplashRows, NewestErrorIsRedAndFirstLineDoesNotScroll) {
    TSplashRows s;
    s.Update("Err:x");
    EXPECT_EQ(s.RowColour(0), C::Red);
    EXPECT_EQ(s.Line(1), "");
    EXPECT_EQ(s.BarPosition(), 0);
}

TEST(TSplashRows, BarStaysFullAndResetEmptiesEverything) {
    TSplashRows s;
    for (int i = 0; i < 51; ++i) s.Update("x");
    EXPECT_EQ(s.BarPosition(), 100);
    for (int i = 0; i < 30; ++i) s.Update("x");
    EXPECT_EQ(s.BarPosition(), 100);
    s.Reset();
    EXPECT_EQ(s.BarPosition(), 0);
    EXPECT_EQ(s.Line(4), "");
    s.Update("a");
    EXPECT_EQ(s.Line(1), "");
}

}  // namespace
}  // namespace tolvex
