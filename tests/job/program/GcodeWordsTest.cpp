#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/program/GcodeWords.h"
#include "tools/ToolQueries.h"

namespace tolvex {
namespace {

TEST(GcodeWords, TakingAWordRemovesWhatItRead) {
    struct Case {
        char letter;
        std::string line;
        bool ok;
        long double value;
        std::string rest;
    };
    const std::vector<Case> cases = {
        {'X', "G1 X10.5 Y2 ", true, 10.5L, "G1  Y2 "},
        {'X', "G1 X   -3 Y2", true, -3, "G1  Y2"},
        {'Y', "G1 X1 ", false, 0, "G1 X1 "},
        {'X', "G1 X Y2", false, 0, "G1 Y2"},
        // A signed positive number (older CAM output); "+" before "-" is none.
        {'F', "F+100 ", true, 100, " "},
        {'X', "G2 X +.5 I+0.25", true, 0.5L, "G2  I+0.25"},
        {'X', "X+-1 ", false, 0, "+-1 "},
        {'X', "X+ 1 ", false, 0, "+ 1 "},
        {'X', "X1E3 ", true, 1, "E3 "},
        {'X', "X1.2.3 ", false, 0, " "},
        {'N', "N10 G1", true, 10, " G1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line = c.line;
        long double v = 0;
        const bool ok = TakeWordValue(c.letter, line, v);
        EXPECT_EQ(ok, c.ok);
        if (ok) {
            EXPECT_EQ(v, c.value);
        }
        EXPECT_EQ(line, c.rest);
        long double peek = 0;
        EXPECT_EQ(GetWordValue(c.letter, c.line, peek), c.ok);
    }
}

TEST(GcodeWords, PointAndArcLinesKeepAbsentAxesAndCorrectZ) {
    StandInTools tools;
    tools.corrections[2] = {3, 2};
    ToolQueriesScope scope(tools);

    AxisPos4 p{1, 2, 3, 4};
    EXPECT_TRUE(ParsePointLine("G1 Y5.0 Z-1.0", 2, p));
    EXPECT_EQ(p.X, 1);
    EXPECT_EQ(p.Y, 5);
    EXPECT_EQ(p.Z, 4);  // -1 + 3 + 2
    EXPECT_EQ(p.A, 4);
    EXPECT_FALSE(ParsePointLine("M5", 2, p));
    EXPECT_TRUE(ParsePointLine("G1 X   1.500 Y   0.000 Z  -2.000", 0, p));
    EXPECT_EQ(p.X, 1.5L);
    EXPECT_EQ(p.Z, -2);

    AxisPos4 end{0, 0, 0, 0}, centre{9, 9, 9, 9};
    EXPECT_TRUE(ParseArcLine("G2 X10.0 I5.0 K1.0", end, centre, 2));
    EXPECT_EQ(end.X, 10);
    EXPECT_EQ(end.Z, 0);
    EXPECT_EQ(centre.X, 5);
    EXPECT_EQ(centre.Y, 9);
    EXPECT_EQ(centre.Z, 6);
}

}  // namespace
}  // namespace tolvex
