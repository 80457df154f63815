#include "probe/ProbeCornerCycle.h"

#include <gtest/gtest.h>

#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/runstate/ProbeRunState.h"
#include "dialogs/MessageBox.h"
#include "machine/sequences/RefDialogPositions.h"
#include "probe/ProbeCycles.h"
#include "probe/ProbeDialogs.h"
#include "probe/ProbeLink.h"
#include "probe/ProbeParams.h"
#include "stats/StatsRecord.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

// Corner 1 (left-down) of the block, first axis X, from beside its left
// edge 2 mm below its top: edge distance 10 mm, depth 5 mm.
class ProbeCornerCycleTest : public test::ProbeLinkTest {
protected:
    void SetUp() override {
        ProbeLinkTest::SetUp();
        TRProbingSet& s = Glob.Probing[1];
        s.Origin = 1;
        s.FirstAxis = 1;
        s.MeaX = s.MeaY = s.MeaZ = 1;
        s.Dist = 10;
        s.Depth = 5;
        ProbeRun.ProbeType = 1;
        Mount();
        StandAt(95, 105, -12);
    }
    bool AtStart() {
        const AxisPos4 at = SimMm();
        return std::fabs(at.X - 95) < 1e-9 && std::fabs(at.Y - 105) < 1e-9 && std::fabs(at.Z + 12) < 1e-9;
    }
};

TEST_F(ProbeCornerCycleTest, CornerOneFindsItsCornerAndReturns) {
    ASSERT_TRUE(ShowProbeParams(1));
    EXPECT_EQ(ProbePanelView.orderLabel, "XYZ");
    EXPECT_EQ(ProbePanelView.cells[1][4], "???");  // the Y point's X comes from the X touch
    op.Then(MrOk);

    RunProbeCycle(1);

    const AxisPos4 r = ProbeRun.ResultPoint;
    // Within one motor step of the corner (X 100, Y 100, Z -10).
    EXPECT_NEAR(r.X, 100, 0.01 + 1e-9);
    EXPECT_NEAR(r.Y, 100, 0.01 + 1e-9);
    EXPECT_NEAR(r.Z, -10, 1.0L / kZ + 1e-9);
    EXPECT_EQ(Rstatistic.ProbeTouches, 3);
    const Strings shown = op.TextsOf("TTolvMsgDialog");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], Msg(180) + "\r\n\r\nX " + FormatFixed3(r.X) + "\r\nY " + FormatFixed3(r.Y) + "\r\nZ " +
                            FormatFixed3(r.Z) + "\r\n");
    EXPECT_EQ(RefDialogView.refLabels[2], FormatFixed4(r.Z));
    EXPECT_TRUE(RefDialogView.refLabels[3].empty());  // A is not measured
    EXPECT_TRUE(AtStart());
    EXPECT_EQ(ProbeRun.PathCount, 0);
    ExpectRestored();
}

// Only the first axis: one touch, then back to the start.
TEST_F(ProbeCornerCycleTest, OnlyTheFirstAxisMakesOneTouch) {
    Glob.Probing[1].MeaY = Glob.Probing[1].MeaZ = 0;
    ASSERT_TRUE(ShowProbeParams(1));
    EXPECT_EQ(ProbePanelView.orderLabel, "X");
    op.Then(MrOk);

    RunProbeCycle(1);

    EXPECT_EQ(Rstatistic.ProbeTouches, 1);
    EXPECT_NEAR(ProbeRun.ResultPoint.X, 100, 0.01 + 1e-9);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), (Strings{Msg(180) + "\r\n\r\nX " + FormatFixed3(ProbeRun.ResultPoint.X) + "\r\n"}));
    EXPECT_TRUE(AtStart());
}

// The operator stops the second axis's transfer: result 3; with reaction 2
// the probe goes back along the path without a message.
TEST_F(ProbeCornerCycleTest, StopInATransferReturnsWithoutMessage) {
    Glob.ProbeIntrUsr = 2;
    ASSERT_TRUE(ShowProbeParams(1));
    // The operator's stop comes as the second probing move (the first leg of
    // the Y transfer) starts.
    bool stopped = false;
    InstallPlcEventRunner([&](int event) {
        if (event == 102 && Rstatistic.ProbeTouches == 1 && !stopped) stopped = HaltRequest = true;
        return true;
    });

    RunProbeCycle(1);

    EXPECT_TRUE(stopped);
    EXPECT_EQ(ProbeRun.ResultPoint.Y, 0);  // the reference point stays
    EXPECT_TRUE(op.TextsOf("TTolvMsgDialog").empty());
    EXPECT_TRUE(AtStart());
    EXPECT_FALSE(MoveStopped);
    ExpectRestored();
}

// No surface for the first touch with reaction 0: the probing error dialog
// with its cause; its "Ukončit nehýbat" leaves the probe where it stopped.
TEST_F(ProbeCornerCycleTest, NoTouchAsksTheErrorDialog) {
    Glob.ProbeIntrNoTouch = 0;
    StandAt(80, 105, -12);  // 20 mm from the edge: beyond the search
    ASSERT_TRUE(ShowProbeParams(1));
    op.Then(MrNo, "", ProbeIntrDialogName);

    RunProbeCycle(1);

    EXPECT_EQ(op.TextsOf(ProbeIntrDialogName), (Strings{"Bez doteku"}));
    EXPECT_TRUE(test::Logged("Err:Probe no touch"));
    EXPECT_NEAR(SimMm().X, 91, 0.01);
    EXPECT_EQ(Rstatistic.ProbeTouches, 0);
}

// A plan that leaves the travel is refused and shown in red.
TEST_F(ProbeCornerCycleTest, PlanBeyondTheTravelIsRefused) {
    StandAt(95, 5, -12);  // the Y point would lie at Y -6
    EXPECT_FALSE(ShowProbeParams(1));
    EXPECT_EQ(ProbePanelView.stateLabel, "Mimo limity");
    EXPECT_TRUE(ProbePanelView.gridRed);
    EXPECT_FALSE(ShowProbeParams(0));
    EXPECT_EQ(ProbePanelView.typeLabel, "Jednoduché");
    EXPECT_EQ(ProbePanelView.cells[1][2], "---.---");
}

}  // namespace
}  // namespace tolvex
