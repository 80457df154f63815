#include "machine/sequences/KeyPositions.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "dialogs/MessageBox.h"
#include "machine/MoveLink.h"
#include "machine/Positions.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/MotionSequences.h"
#include "support/LogLines.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/MoveCommands.h"

namespace tolvex {
namespace {

// The grid over Ip1 at '0' (100 steps/mm on X and Y, 200 on Z), the table
// 50 x 40 x 30 deep.
class KeyPositionsTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        Glob.Limit[0] = {50, 40, -30, 360};
        InstallPointMove(PointMoveSequence);
        ReadPositionIp1();
        link.sim.ClearLog();
        KeyPositionsOpen();
    }
    void TearDown() override {
        InstallPointMove(nullptr);
        MoveLinkTest::TearDown();
    }
    void Select(int row, int col) {
        KeyPositions.Row = row;
        KeyPositions.Col = col;
    }
    long double SimZ() { return -sim::StateOf(link.sim, '0').counts[2] / 200.0L; }
};

TEST_F(KeyPositionsTest, TheOpeningFillsTheRowsFromTheStoredPoints) {
    Glob.RefBodGlob = {12.5L, 3, -4, 0};
    KeyPositionsOpen();
    EXPECT_EQ(KeyPositions.Cells[0][0], "Krok: 1mm    ");
    EXPECT_EQ(KeyPositions.Cells[1][3], FormatFixed3(30));
    EXPECT_EQ(KeyPositions.Cells[4][0], "Nula obrobku");
    EXPECT_EQ(KeyPositions.Cells[4][1], FormatFixed3(12.5L));
    EXPECT_EQ(KeyPositions.Cells[4][3], FormatFixed3(4));
    EXPECT_EQ(KeyPositions.Step, 1);
}

// "+" in the Z column lowers Z by the step (the shown depth grows), never
// below the table: the machine goes there and the point is kept.
TEST_F(KeyPositionsTest, PlusInTheZColumnLowersZWithinTheTable) {
    Glob.RefBodGlob = {0, 0, -25, 0};
    KeyPositionsOpen();
    KeyPositionsFKey(4);  // 10 mm
    Select(4, 3);
    const AxisPos4 p = PositionUpDn(PosKey::Plus);
    EXPECT_EQ(p.Z, -30);
    EXPECT_EQ(Glob.RefBodGlob.Z, -30);
    EXPECT_EQ(KeyPositions.Cells[4][3], FormatFixed3(30));
    EXPECT_NEAR(SimZ(), -30, 0.01);
    PositionUpDn(PosKey::Minus);
    EXPECT_EQ(Glob.RefBodGlob.Z, -20);
    KeyPositionsFKey(5);  // 100 mm up: held at 0
    PositionUpDn(PosKey::Minus);
    EXPECT_EQ(Glob.RefBodGlob.Z, 0);
    EXPECT_NEAR(SimZ(), 0, 0.01);
}

TEST_F(KeyPositionsTest, EnterStoresATypedValueWithoutMoving) {
    Select(5, 2);
    KeyPositions.Cells[5][2] = "12,5";
    PositionUpDn(PosKey::Enter);
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[1].Y, 12.5L);
    EXPECT_TRUE(link.sim.Received().empty());
    // A text that does not read leaves the axis as it was.
    KeyPositions.Cells[5][2] = "1,2,3";
    PositionUpDn(PosKey::Enter);
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[1].Y, 12.5L);
}

// A typed expression that reads beyond any number ("1e4900*1e4900*0" is
// NaN, "1e4900*1e4900" infinite) leaves the axis as it was: nothing is
// kept, the cell shows the value in force, and the next step goes from the
// row's point, every axis of it.
TEST_F(KeyPositionsTest, AnEntryBeyondAnyNumberLeavesTheAxis) {
    Glob.RefBodGlob = {10, 3, -4, 0};
    KeyPositionsOpen();
    Select(4, 1);
    for (const char* typed : {"1e4900*1e4900*0", "1e4900*1e4900", "0-1e4900*1e4900"}) {
        SCOPED_TRACE(typed);
        KeyPositions.Cells[4][1] = typed;
        PositionUpDn(PosKey::Enter);
        EXPECT_EQ(Glob.RefBodGlob.X, 10);
        EXPECT_EQ(KeyPositions.Cells[4][1], FormatFixed3(10));
    }
    EXPECT_TRUE(link.sim.Received().empty());
    PositionUpDn(PosKey::Plus);
    EXPECT_EQ(Glob.RefBodGlob.X, 11);
    const auto& counts = sim::StateOf(link.sim, '0').counts;
    EXPECT_EQ(counts[0], 1100);
    EXPECT_EQ(counts[1], 300);
    EXPECT_NEAR(SimZ(), -4, 0.01);
}

TEST_F(KeyPositionsTest, APointIsKeptOnlyWhenTheMoveArrived) {
    Glob.RefBodGlob = {5, 5, -5, 0};
    KeyPositionsOpen();
    link.sim.Edit([](sim::UnitSim& s) {
        s.FindUnit('0')->On("L", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    Select(4, 1);
    op.Then(MrOk).Then(MrOk).Then(MrOk);
    PositionUpDn(PosKey::Plus);
    EXPECT_EQ(Glob.RefBodGlob.X, 5);
    EXPECT_EQ(KeyPositions.Cells[4][1], FormatFixed3(5));
    Halted = false;
}

// The movable sensor's row keeps only the axes the sensor uses.
TEST_F(KeyPositionsTest, ASensorRowStoresTheAxesInUseOnly) {
    TRSens& s = Glob.RSens[SensMovable];
    s.Start = {10, 20, -5, 7};
    s.UseAxis = {1, 1, 0, 0};
    KeyPositionsOpen();
    Select(2, 1);
    KeyPositions.Cells[2][1] = "15";
    PositionUpDn(PosKey::Enter);
    EXPECT_EQ(s.Start.X, 15);
    EXPECT_EQ(s.Start.Y, 20);
    EXPECT_EQ(s.Start.Z, -5);
    EXPECT_EQ(s.Start.A, 7);
}

TEST_F(KeyPositionsTest, MeasuringIsRefusedWhereItCannotBeDone) {
    Select(4, 1);
    op.Then(MrOk, {}, "TTolvMsgDialog");
    KeyPositionsFKey(8);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(89));
    // The movable sensor's row away from the machine's position.
    Glob.RSens[SensMovable].Start = {10, 10, -5, 0};
    Glob.RSens[SensMovable].UseAxis = {1, 1, 1, 0};
    Glob.RSens[SensMovable].Use = 1;
    KeyPositionsOpen();
    Select(2, 1);
    op.Then(MrOk, {}, "TTolvMsgDialog");
    KeyPositionsFKey(8);
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[1].text, Msg(84) + Msg(87));
    // The hand wheel likewise.
    op.Then(MrOk, {}, "TTolvMsgDialog");
    KeyPositionsFKey(11);
    ASSERT_EQ(op.questions.size(), 3u);
    EXPECT_EQ(op.questions[2].text, Msg(84) + Msg(85) + "\r\n" + Msg(86));
    EXPECT_EQ(KeyPositions.Cells[0][0], "Krok: 1mm    ");
    EXPECT_TRUE(link.sim.Received().empty() || !Halted);
}

TEST_F(KeyPositionsTest, ClosingReturnsToTheReturnPoint) {
    KeyPositions.ReturnPoint = {20, 10, -5, 0};
    KeyPositionsClose();
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 2000);
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[1], 1000);
    EXPECT_FALSE(KeyPositions.Open);
}

TEST_F(KeyPositionsTest, KeysThatMoveWaitForTheRunningMove) {
    Select(4, 1);
    MoveRunning = true;
    PositionUpDn(PosKey::Plus);
    MoveRunning = false;
    EXPECT_TRUE(link.sim.Received().empty());
    EXPECT_EQ(Glob.RefBodGlob.X, 0);
}

}  // namespace
}  // namespace tolvex
