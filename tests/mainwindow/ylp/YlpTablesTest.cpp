/*
 * Checks the two editable tables of the Ylp screen: tool parameters and machine positions. The
 * tool tests put passes and used layers into Glob and the drawing lists, let the view function
 * fill the text grid, then type into cells and compare both the stored value and the redrawn text.
 * The position tests run the table's keys against a simulated interpolator, so they also see
 * whether a move was sent. Both tables work on the shared Ylp and Glob, so a fixture must set its
 * limits and data before it fills the grid.
 */
#include "mainwindow/ylp/YlpTables.h"

#include <gtest/gtest.h>

#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "machine/MoveLink.h"
#include "machine/Positions.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/MotionSequences.h"
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/ylp/YlpScreen.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/MoveCommands.h"
#include "job/program/LoadedJob.h"
#include "support/DrawingLayers.h"

namespace tolvex {
namespace {

// A drawing whose view list uses the layers given, so the tool table shows
// their tools.
class YlpToolTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitMainTexts();
        // The Z travel is a negative coordinate while the table's depths are positive: -60 here
        // allows a final depth of at most 60.
        Glob.Limit[0] = {500, 400, -60, 0};
        Glob.RVreteno[0].MinOtacky = 1000;
        Glob.RVreteno[0].MaxOtacky = 24000;
        Glob.MinFeedIp1 = 0.01L;
        Glob.AxisMaxSpeedIp1 = {100, 100, 50, 360};
        Glob.SpeedScaleIp1 = 100;
        Glob.MaxSpeedValue = 100000;
        Glob.MinSpeedValue = 1;
        UseLayers({3});
        // T3: three passes down to 6 mm, feed 20, plunge 5, 12000 rpm.
        TRTool& t = Glob.RTool[3];
        // Pass 1 has to be set before the spread, which carries its feed on to the later passes;
        // the depths become 2, 4 and 6 mm.
        t.Passes[1] = {0, 5, 20, 12000};
        SpreadPasses(3, 3, 6);
        // The cells are text made from Glob, so the grid is filled last, once layers and passes
        // are in place.
        YlpStrGridParamView();
    }
    void TearDown() override {
        FreeJobLists();
        LoadedJob.DrawingLoaded = 0;
    }
    void UseLayers(std::initializer_list<int> layers) {
        test::DrawingUsesLayers(layers);
    }
    // Two heading rows come first, so tool n stands in row n + 1: tool 3 is row 4, the row number
    // the tests below pass to YlpParamCellEnter.
    static std::string Cell(int column, int tool) { return Ylp.Param[static_cast<size_t>(tool + 1)][static_cast<size_t>(column)]; }
};

TEST_F(YlpToolTableTest, TheTableShowsTheToolsOfUsedLayersOnly) {
    EXPECT_EQ(Ylp.Param[0][3], "Hloubka");
    EXPECT_EQ(Ylp.Param[1][9], "OCLM");
    EXPECT_EQ(Ylp.Param[1][2], "nástroje");
    EXPECT_EQ(Cell(0, 3), "3");
    EXPECT_EQ(Cell(4, 3), "6.000");
    EXPECT_EQ(Cell(5, 3), "20.0");
    EXPECT_EQ(Cell(6, 3), "5.0");
    EXPECT_EQ(Cell(7, 3), "3");
    EXPECT_EQ(Cell(8, 3), "12000");
    // One letter for each of the heading's O, C, L and M; the last is A because the spindle speed
    // is not zero.
    EXPECT_EQ(Cell(9, 3), "nnnA");
    EXPECT_EQ(Cell(10, 3), "A");
    EXPECT_EQ(Cell(11, 3), "n");
    EXPECT_EQ(Cell(3, 4), "-") << "a layer the drawing does not use";
    EXPECT_EQ(Cell(11, 4), "-");
}

TEST_F(YlpToolTableTest, SpreadAndLastPass) {
    const TRTool& t = Glob.RTool[3];
    EXPECT_EQ(t.Passes[1].Hloubka, 2);
    EXPECT_EQ(t.Passes[3].Hloubka, 6);
    EXPECT_EQ(t.Passes[3].Posuv, 20);
    EXPECT_FALSE(PassInUse(t.Passes[4]));
    EXPECT_EQ(FindLastPass(3).number, 3);
    // A spread over no passes leaves none in use, and the last pass is then reported as number 0.
    SpreadPasses(3, 0, 6);
    EXPECT_EQ(FindLastPass(3).number, 0);
}

// Each cell as typed and what the tool keeps.
TEST_F(YlpToolTableTest, CellsStoreWhatTheOperatorTyped) {
    YlpParamCellEnter(5, 4, "12,5");  // feed
    EXPECT_EQ(Glob.RTool[3].Passes[1].Posuv, 12.5L);
    EXPECT_EQ(Glob.RTool[3].Passes[3].Posuv, 12.5L) << "every pass gets the new feed";
    EXPECT_EQ(Cell(5, 3), "12.5");
    // The count is held at 255, and the spread is redone so that the last pass still ends at 6 mm.
    YlpParamCellEnter(7, 4, "300");  // passes
    EXPECT_EQ(FindLastPass(3).number, 255);
    EXPECT_EQ(Cell(7, 3), "255");
    EXPECT_EQ(Glob.RTool[3].Passes[255].Hloubka, 6);
    YlpParamCellEnter(4, 4, "80");  // final depth below the Z travel
    EXPECT_EQ(FindLastPass(3).pass.Hloubka, 60);
    EXPECT_EQ(Cell(4, 3), "60.000");
    // The start depth is held to the final depth, which the entry before has just set to 60, so
    // the order of these entries matters.
    YlpParamCellEnter(3, 4, "75");  // start depth deeper than the final depth
    EXPECT_EQ(Glob.RTool[3].HloubkaRychloposuvem, 60);
    // A speed under the minimum of 1000 is stored as 0, not raised to it, and the M letter turns
    // to n; one above the maximum is cut to 24000.
    YlpParamCellEnter(8, 4, "500");  // below the minimum speed
    EXPECT_EQ(Glob.RTool[3].Passes[1].Otacky, 0);
    EXPECT_EQ(Cell(8, 3), "0");
    EXPECT_EQ(Cell(9, 3).substr(3), "n");
    YlpParamCellEnter(8, 4, "99999");
    EXPECT_EQ(Glob.RTool[3].Passes[1].Otacky, 24000);
    // Either case of a letter counts. The closing N sets the speed to 0, replacing the 24000
    // entered just before.
    YlpParamCellEnter(9, 4, "aAnN");
    EXPECT_EQ(Glob.RTool[3].UseOfuk, 1);
    EXPECT_EQ(Glob.RTool[3].Chlaz, 3);
    EXPECT_EQ(Glob.RTool[3].UseLaser, 0);
    EXPECT_EQ(Glob.RTool[3].Passes[2].Otacky, 0) << "no later pass keeps the spindle on";
    YlpParamCellEnter(10, 4, "n");
    EXPECT_EQ(Glob.RTool[3].Obrob, 1);
    YlpParamCellEnter(11, 4, "a");
    EXPECT_EQ(Glob.Layer[3].Run, 1);
    EXPECT_EQ(Cell(11, 3), "A");
    YlpParamCellEnter(7, 4, "0");
    EXPECT_EQ(Cell(4, 3), "0.000") << "a tool without passes";
    YlpParamCellEnter(5, 4, "-");
    EXPECT_EQ(Glob.RTool[3].Passes[1].Posuv, 12.5L) << "\"-\" changes nothing";
}

// Depth and feed columns take a comma or a point, the pass count takes no point, and the letter
// columns refuse other characters. Backspace has to pass so that a cell can be corrected.
TEST(YlpToolKeys, EachColumnTakesItsOwnCharacters) {
    EXPECT_TRUE(YlpParamKeyAllowed(3, ','));
    EXPECT_TRUE(YlpParamKeyAllowed(6, '.'));
    EXPECT_FALSE(YlpParamKeyAllowed(7, '.'));
    EXPECT_FALSE(YlpParamKeyAllowed(5, '-'));
    EXPECT_TRUE(YlpParamKeyAllowed(9, 'n'));
    EXPECT_FALSE(YlpParamKeyAllowed(9, 'x'));
    EXPECT_FALSE(YlpParamKeyAllowed(11, '1'));
    EXPECT_TRUE(YlpParamKeyAllowed(8, '\b'));
}

// The position table over Ip1 at '0' (100 steps/mm on X and Y, 200 on Z).
class YlpPositionTableTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        Glob.Limit[0] = {50, 40, -30, 360};
        InstallPointMove(PointMoveSequence);
        ReadPositionIp1();
        // Cleared after the position is read, so that an empty log in a test means the keys
        // themselves sent nothing.
        link.sim.ClearLog();
        YlpStrGridPositionView();
        Ylp.PositionEnabled = true;
    }
    void TearDown() override {
        InstallPointMove(nullptr);
        MoveLinkTest::TearDown();
    }
    void Select(int row, int col) {
        Ylp.PosRow = row;
        Ylp.PosCol = col;
    }
    // The simulator counts Z downwards at 200 steps per mm, so 1200 counts give -6 mm.
    long double SimZ() { return -sim::StateOf(link.sim, '0').counts[2] / 200.0L; }
};

TEST_F(YlpPositionTableTest, PlusInZOfTheParkRowLowersParkZAndMovesThere) {
    TRVymenaNastroje& tc = Glob.RVymenaNastroje;
    tc.Park = {10, 10, -5, 0};
    tc.UsePark = {1, 1, 1, 0};
    // The park point was changed after SetUp filled the grid, so the rows are drawn again before
    // the key is pressed.
    YlpStrGridPositionView();
    EXPECT_EQ(Ylp.Position[YlpRowPark][0], "Parkování");
    EXPECT_EQ(Ylp.Position[YlpRowPark][3], "5.000");
    YlpStrGridPositionKeyDown(3);  // 1 mm
    Select(YlpRowPark, 3);
    // Plus adds to the depth shown: 5 mm and a step of 1 make 6, stored as Z = -6. The move goes
    // to the whole park point, which is why X is checked at 10 too.
    YlpPositionKeyPress(YlpPosKey::Plus);
    EXPECT_EQ(tc.Park.Z, -6);
    EXPECT_EQ(Ylp.Position[YlpRowPark][3], "6.000");
    EXPECT_NEAR(SimZ(), -6, 0.01);
    EXPECT_NEAR(CurPosMm.X, 10, 0.01);
}

TEST_F(YlpPositionTableTest, TheToolChangeRowIsEveryToolsPosition) {
    Select(YlpRowToolChange, 2);
    // The text is put straight into the cell, as typing would leave it; Enter then reads it, comma
    // included, and stores it for the tools from 1 to 64.
    Ylp.Position[YlpRowToolChange][2] = "12,5";
    YlpPositionKeyPress(YlpPosKey::Enter);
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[1].Y, 12.5L);
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[64].Y, 12.5L);
    EXPECT_TRUE(link.sim.Received().empty()) << "Enter stores without moving";
}

TEST_F(YlpPositionTableTest, StepsKeepTheMachineOnTheTable) {
    Glob.RefBodGlob = {0, 0, -25, 0};
    YlpStrGridPositionKeyDown(4);  // 10 mm
    EXPECT_EQ(Ylp.Position[0][0], "Krok: 10mm   ");
    Select(YlpRowWorkZero, 3);
    // A step of 10 from -25 would reach -35 and is held at the Z limit of -30; below, X would go
    // from 0 to -10 and stays at 0.
    YlpPositionKeyPress(YlpPosKey::Plus);
    EXPECT_EQ(Glob.RefBodGlob.Z, -30);
    Select(YlpRowWorkZero, 1);
    YlpPositionKeyPress(YlpPosKey::Minus);
    EXPECT_EQ(Glob.RefBodGlob.X, 0);
}

// The table's keys share the key-positions grid's step: one move at a time.
TEST_F(YlpPositionTableTest, KeysThatMoveWaitForTheRunningMove) {
    Glob.RVymenaNastroje.PosTool[1] = {20, 10, 0, 0};
    // Stands for a move still under way. The step key must then leave the stored work zero alone
    // as well, or the table would show a point the machine never went to.
    MoveRunning = true;
    Select(YlpRowWorkZero, 1);
    YlpPositionKeyPress(YlpPosKey::Plus);
    Select(YlpRowToolChange, 1);
    YlpStrGridPositionKeyDown(10);  // to the row's point
    MoveRunning = false;
    EXPECT_TRUE(link.sim.Received().empty());
    EXPECT_EQ(Glob.RefBodGlob.X, 0);
}

TEST_F(YlpPositionTableTest, MeasuringAndTheHandWheelRefuseAwayFromTheRow) {
    // The work zero lies away from where the axes stand, so both keys answer with a box; the
    // second one points to F10, the key that goes to the row's point.
    Glob.RefBodGlob = {5, 5, -5, 0};
    Select(YlpRowWorkZero, 1);
    op.Then(MrOk, {}, "TTolvMsgDialog");
    YlpStrGridPositionKeyDown(8);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_NE(op.questions[0].text.find("Tuto polohu nelze použít pro měření"), std::string::npos);
    Glob.UseMpg = 1;
    op.Then(MrOk, {}, "TTolvMsgDialog");
    YlpStrGridPositionKeyDown(11);
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_NE(op.questions[1].text.find("Použij F10"), std::string::npos);
    EXPECT_EQ(Ylp.Position[0][0], "Krok: 1mm    ") << "the step label comes back";
}

}  // namespace
}  // namespace tolvex
