/*
 * Checks the text grid of a layer's passes against the records behind it: filling and reading the
 * grid, spreading depths evenly, editing a cell by keypad, and the limit set by the cutting edge.
 * Grid rows count from 0 and passes from 1, so row 0 is pass 1. The records hold feeds in mm/s
 * while the grid shows them in the operator's unit, taken from the global Glob.FeedUnitmmpm, so a
 * test that compares feeds sets the unit before it converts.
 */
#include "cam/ToolPassGrid.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "cam/ToolLayers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

class ToolPassGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTool();
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
        ClearPassGrid(grid);
    }
    // Marks the whole layer empty before filling it from pass 1, so passes left from an earlier
    // case cannot follow the given depths. An empty list leaves no pass in use.
    void SetPasses(int n, std::initializer_list<long double> depths) {
        TRTool& t = Glob.RTool[static_cast<size_t>(n)];
        for (int p = 1; p <= ToolPassCount; ++p) t.Passes[static_cast<size_t>(p)].Hloubka = -1;
        int p = 1;
        for (long double d : depths) t.Passes[static_cast<size_t>(p++)].Hloubka = d;
    }
    // Replaces the four value cells and keeps the row's number, which ClearPassGrid has written.
    void Row(int r, std::string depth, std::string plunge, std::string feed, std::string speed) {
        grid[static_cast<size_t>(r)] = {grid[static_cast<size_t>(r)][0], depth, plunge, feed, speed};
    }
    const RToolPass& Pass(int n, int p) { return Glob.RTool[static_cast<size_t>(n)].Passes[static_cast<size_t>(p)]; }

    PassGrid grid;
};

TEST_F(ToolPassGridTest, StepDeeperThanTheEdgeIsRefusedWithItsCodeAndMessage) {
    struct Case {
        const char* name;
        std::initializer_list<long double> depths;
        long double edge;
        bool fits;
    };
    // A step is a pass's depth less the one before, and the first counts from the surface. So 1.0
    // to 3.0 is 2.0 and too deep for 1.5, 1.0 to 2.5 is exactly 1.5 and fits, and a single pass at
    // 2.0 is a step of 2.0.
    const Case cases[] = {
        {"step 2.0 after 1.0", {0.5L, 1.0L, 3.0L}, 1.5L, false},
        {"steps within the edge", {0.5L, 1.0L, 2.5L}, 1.5L, true},
        {"first pass alone too deep", {2.0L}, 1.5L, false},
        {"no pass in use", {}, 0.1L, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new operator for each case, so the question count starts at 0. An answer is queued
        // just for the refusals.
        test::ScriptedOperator op;
        OperatorScope scope(op);
        if (!c.fits) op.Then(MrOk, {}, MsgDialogName);
        SetPasses(3, c.depths);
        Glob.RTool[3].DelkaBritu = c.edge;
        EXPECT_EQ(EdgeLengthFits(3), c.fits);
        EXPECT_TRUE(op.Done());
        if (!c.fits) {
            ASSERT_EQ(op.questions.size(), 1u);
            EXPECT_EQ(op.questions[0].text, Msg(14));
            EXPECT_EQ(op.questions[0].kind, MkError);
            EXPECT_EQ(Log.SysRing().InOrder().empty(), false);
            EXPECT_TRUE(test::LoggedWith("Err:Short tool Edge"));
        }
    }
}

TEST_F(ToolPassGridTest, FeedsShowInTheOperatorsUnitAndStoreInMillimetresPerSecond) {
    Glob.FeedUnitmmpm = 1;
    SetPasses(2, {1.5L, 3});
    TRTool& t = Glob.RTool[2];
    t.Passes[1].Zapich = 2;
    t.Passes[1].Posuv = 10;
    t.Passes[1].Otacky = 12000;
    t.Passes[2].Zapich = -1;
    t.Passes[2].Posuv = 0.5L;
    t.Passes[2].Otacky = 0;
    PassesToGrid(2, grid);
    EXPECT_EQ(grid[0], (PassGridRow{"1.", "1.5", "120", "600", "12000"}));
    // The plunge feed -1 is a marker and not a speed: it shows as "?" instead of -60, while the
    // feed of 0.5 is converted to 30.
    EXPECT_EQ(grid[1], (PassGridRow{"2.", "3", "?", "30", "0"}));
    EXPECT_EQ(grid[2], (PassGridRow{"3.", "", "", "", ""}));
    EXPECT_EQ(grid[254][0], "255.");

    GridToPasses(2, grid);
    EXPECT_EQ(Pass(2, 1).Zapich, 2);
    EXPECT_EQ(Pass(2, 1).Posuv, 10);
    EXPECT_EQ(Pass(2, 2).Zapich, -1);  // "?" is the class's own plunge feed
    EXPECT_EQ(Pass(2, 2).Posuv, 0.5L);
    EXPECT_FALSE(PassInUse(Pass(2, 3)));

    // The same records shown in mm/s are no longer multiplied by 60.
    Glob.FeedUnitmmpm = 0;
    PassesToGrid(2, grid);
    EXPECT_EQ(grid[0][2], "2");
    EXPECT_EQ(grid[0][3], "10");
}

TEST_F(ToolPassGridTest, ReadingStopsAtTheFirstIncompleteRow) {
    struct Case {
        const char* name;
        PassGridRow third;
        int passesStored;
    };
    // Row 3, complete, stands after the row under test. If that row fails, reading stops there and
    // 2 passes are stored, not 3; if it is good, all 4 are. A negative plunge feed does not stop
    // the reading, a negative depth does.
    const Case cases[] = {
        {"empty feed", {"", "3", "1", "", "100"}, 2},
        {"negative depth", {"", "-3", "1", "5", "100"}, 2},
        {"negative plunge feed is a number", {"", "3", "-2", "5", "100"}, 4},
        {"text for the speed", {"", "3", "1", "5", "rychle"}, 2},
        {"complete", {"", "3", "1", "5", "100"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPassGrid(grid);
        Row(0, "1", "1", "5", "100");
        Row(1, "2", "?", "5", "100");
        Row(2, c.third[1], c.third[2], c.third[3], c.third[4]);
        Row(3, "4", "1", "5", "100");
        GridToPasses(7, grid);
        for (int p = 1; p <= 5; ++p) EXPECT_EQ(PassInUse(Pass(7, p)), p <= c.passesStored) << "pass " << p;
        // Passes that were not read are overwritten with these filler values, so nothing of the
        // layer's former passes remains in them.
        EXPECT_EQ(Pass(7, 5).Zapich, -1);
        EXPECT_EQ(Pass(7, 5).Posuv, 0.888L);
        EXPECT_EQ(Pass(7, 5).Otacky, 8888);
    }
}

TEST_F(ToolPassGridTest, ConstantIncrementSharesTheLastRowsDepth) {
    Glob.FeedUnitmmpm = 1;
    // Row 0 empty: four equal steps down to the depth of row 3.
    Row(3, "4", "60", "120", "9000");
    // Row 3 is the last one filled and row 0 is empty, so 4 is shared by four steps of 1. The
    // result goes straight to the layer's records, with the last row's feeds and speed copied to
    // each pass: 60 and 120 mm/min become 1 and 2 mm/s.
    ASSERT_TRUE(ConstantDepthIncrement(5, grid));
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(Pass(5, p).Hloubka, p);
        EXPECT_EQ(Pass(5, p).Zapich, 1);
        EXPECT_EQ(Pass(5, p).Posuv, 2);
        EXPECT_EQ(Pass(5, p).Otacky, 9000);
    }
    // A depth in row 0 is where the steps start.
    ClearPassGrid(grid);
    Row(0, "0.5", "60", "60", "1");
    Row(2, "2.5", "60", "60", "1");
    // From 0.5 down to 2.5 in two steps is 1.0 each, which puts the empty middle row at 1.5.
    ASSERT_TRUE(ConstantDepthIncrement(5, grid));
    EXPECT_EQ(Pass(5, 1).Hloubka, 0.5L);
    EXPECT_EQ(Pass(5, 2).Hloubka, 1.5L);
    EXPECT_EQ(Pass(5, 3).Hloubka, 2.5L);
    // Only row 0, or nothing at all: nothing to share.
    ClearPassGrid(grid);
    Row(0, "1", "1", "1", "1");
    EXPECT_FALSE(ConstantDepthIncrement(5, grid));
    ClearPassGrid(grid);
    EXPECT_FALSE(ConstantDepthIncrement(5, grid));
}

TEST_F(ToolPassGridTest, ACellTakesTheKeypadsNumber) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // The first answer has a decimal comma and lands in the grid as 2.5; the third is a number,
    // but the keypad was not left with OK.
    op.Then(MrOk, "2,5", "TSetDialog").Then(MrOk, "abc", "TSetDialog").Then(2, "7", "TSetDialog");
    Row(0, "1", "?", "5", "100");
    EXPECT_TRUE(EditPassCell(grid, 0, 2, "(mm/min)", "(mm/s)"));
    EXPECT_EQ(grid[0][2], "2.5");
    EXPECT_FALSE(EditPassCell(grid, 0, 3, "(mm/min)", "(mm/s)"));  // not a number
    EXPECT_FALSE(EditPassCell(grid, 0, 4, "(mm/min)", "(mm/s)"));  // cancelled
    // Four calls but three questions: the number column returns false before anyone is asked.
    EXPECT_FALSE(EditPassCell(grid, 0, 0, "(mm/min)", "(mm/s)"));  // the pass number: no keypad
    EXPECT_EQ(grid[0], (PassGridRow{"1.", "1", "2.5", "5", "100"}));
    ASSERT_EQ(op.questions.size(), 3u);
    EXPECT_EQ(op.questions[0].text, "Zápich (mm/min)");
    EXPECT_EQ(op.questions[0].value, "?");
    EXPECT_EQ(op.questions[1].text, "Posuv (mm/s)");
    EXPECT_EQ(op.questions[2].text, "Otáčky (1/min)");
}

// The plunge feed of the object class's own (-1) is "?" in the grid: the
// keypad takes it back in that column, and the layer stores -1 again. In
// the other columns "?" is no number.
TEST_F(ToolPassGridTest, AQuestionMarkFromTheKeypadIsTheClasssOwnPlungeFeed) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // The blanks around the first "?" must be dropped, since the cell is compared with a bare "?"
    // below.
    op.Then(MrOk, " ? ", "TSetDialog").Then(MrOk, "?", "TSetDialog");
    Row(0, "1", "30", "5", "100");
    EXPECT_TRUE(EditPassCell(grid, 0, 2, "(mm/s)", "(mm/s)"));
    EXPECT_FALSE(EditPassCell(grid, 0, 3, "(mm/s)", "(mm/s)"));
    EXPECT_EQ(grid[0], (PassGridRow{"1.", "1", "?", "5", "100"}));
    GridToPasses(2, grid);
    EXPECT_EQ(Pass(2, 1).Zapich, -1);
    EXPECT_EQ(Pass(2, 1).Hloubka, 1);
    EXPECT_TRUE(op.Done());
}

TEST(ToolDialogNumbers, ThreeDecimalsDropTrailingZeros) {
    // Rounds to three decimals and drops zeros after the point, not those of 1000. A tiny negative
    // number must come out as "0", without a minus sign.
    EXPECT_EQ(ThreeDecimals(188.49555921538757L), "188.496");
    EXPECT_EQ(ThreeDecimals(1000), "1000");
    EXPECT_EQ(ThreeDecimals(16.6666666L), "16.667");
    EXPECT_EQ(ThreeDecimals(0.0004L), "0");
    EXPECT_EQ(ThreeDecimals(-0.0004L), "0");
    EXPECT_EQ(GeneralNumber(0.1L), "0.1");
}

}  // namespace
}  // namespace tolvex
