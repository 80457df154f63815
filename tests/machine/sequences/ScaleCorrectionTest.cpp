#include <gtest/gtest.h>

#include "machine/monitors/PositionMonitor.h"
#include "support/LogLines.h"
#include "machine/ScaleLink.h"
#include "stats/StateLine.h"

namespace tolvex {
namespace {

class ScaleCorrectionTest : public test::ScaleLinkTest {
protected:
    void SetUp() override {
        ScaleLinkTest::SetUp();
        Glob.Pmon.CorrectionStep = 0.01L;
        Glob.Pmon.CorrectionVel = 5;
        Glob.Pmon.MaxError = 1;
        Glob.Limit[0] = {50, 50, -50, 360};
        StartDevice(1);
        ScalesFollowTheMachine();
        ASSERT_TRUE(MoveToPoint({10, 5, 0, 0}));
        ScaleTarget = {10, 5, 0, 0};
        link.sim.ClearLog();
        Log.ClearComLog();
        Log.SysRing().Clear();
    }
    int Moves(const char* title) { return test::CountComLines(title); }
};

// A scale that lags the machine by 0.3 mm on X: one point move puts it right.
TEST_F(ScaleCorrectionTest, PointMovesBringTheScaleToItsTarget) {
    Glob.Pmon.CorrectionType = 2;
    device->SetOffset(0, 0.3);
    ScaleCorrection();
    EXPECT_EQ(Moves(" [MAIN] ;=== Pojezd rozkladem ==="), 1);
    EXPECT_NEAR(static_cast<double>(ScalePosMm.X), 10, 0.01);
    EXPECT_NEAR(static_cast<double>(CurPosMm.X), 9.7, 0.01);
    EXPECT_TRUE(test::SysLinesWith("Err:").empty());
    EXPECT_EQ(ShownOn("LabMachineState"), (std::vector<std::string>{"[Pravitko]", ""}));
}

// A scale that never follows: the correction gives up after 15 tries.
TEST_F(ScaleCorrectionTest, StopsAfterFifteenTries) {
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        Log.ClearComLog();
        Log.SysRing().Clear();
        codes.clear();
        Glob.Pmon.CorrectionType = type;
        device->FollowReading([](int axis) { return axis == 0 ? 10.5 : axis == 1 ? 5.0 : 0.0; });
        ScaleCorrection();
        EXPECT_EQ(Moves(type == 1 ? " [MAIN] ;=== Jog pojezd ===" : " [MAIN] ;=== Pojezd rozkladem ==="), 15);
        EXPECT_TRUE(test::Logged("Err:Pmon ScaleCorrection FAILED (max try)"));
        EXPECT_EQ(codes, std::vector<int>{6150});
        EXPECT_FALSE(MoveStopped);
    }
}

// Type 2 does not move at all when a scale is off by more than PmonMaxError.
TEST_F(ScaleCorrectionTest, TypeTwoRefusesBeyondTheMaximumError) {
    Glob.Pmon.CorrectionType = 2;
    Glob.Pmon.MaxError = 0.2L;
    device->SetOffset(1, 0.3);
    ScaleCorrection();
    EXPECT_TRUE(test::Logged("Err:Pmon ScaleMaxError"));
    EXPECT_EQ(codes, std::vector<int>{6152});
    EXPECT_TRUE(RanOf({"0MU", "0L"}).empty());
    EXPECT_EQ(StateLine.Text, "");
}

// A halt left by the last move: the machine stays and its reading becomes the target.
TEST_F(ScaleCorrectionTest, HaltKeepsTheMachineWhereItIs) {
    Glob.Pmon.CorrectionType = 1;
    device->SetOffset(0, 0.3);
    MoveStopped = true;
    ScaleCorrection();
    EXPECT_TRUE(RanOf({"0MU"}).empty());
    EXPECT_NEAR(static_cast<double>(ScaleTarget.X), 10.3, 1e-9);
    EXPECT_FALSE(MoveStopped);
}

// A scale device that goes silent gives nothing to correct by: the last
// reading stays, the correction ends as failed and the machine does not move
// (it used to jog by the whole target on every try).
TEST_F(ScaleCorrectionTest, ASilentScaleEndsTheCorrectionWithoutAMove) {
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        Glob.Pmon.CorrectionType = type;
        ScalePosMm = {10, 5, 0, 0};
        codes.clear();
        link.sim.ClearLog();
        device->SetSilent(true);
        ScaleCorrection();
        EXPECT_TRUE(RanOf({"0MU", "0L"}).empty());
        EXPECT_NEAR(static_cast<double>(ScalePosMm.X), 10, 1e-9) << "the last reading stays";
        EXPECT_TRUE(test::Logged("Err:Pmon ScaleCorrection FAILED (scale read)"));
        EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 1000) << "X stands at 10 mm";
        EXPECT_EQ(StateLine.Text, "");
        device->SetSilent(false);
    }
}

// Scales that read 45 mm short on X ask for a correction beyond the 50 mm of
// travel: every correction move stops at the end of the travel.
TEST_F(ScaleCorrectionTest, NoCorrectionMoveLeavesTheTravel) {
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        Glob.Pmon.CorrectionType = type;
        Glob.Pmon.MaxError = 100;
        ASSERT_TRUE(MoveToPoint({10, 5, 0, 0}));
        device->SetOffset(0, -45);
        ScaleCorrection();
        // Every try asks for more than the travel; each stops at its end.
        EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 5000);
        device->SetOffset(0, 0);
    }
}

}  // namespace
}  // namespace tolvex
