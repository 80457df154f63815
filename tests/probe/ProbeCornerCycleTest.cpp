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

// Only the first axis: one touch, then back to the start. With a 15 mm edge
// distance 12 mm below the top of the travel the unmeasured Z point would lie
// above Z 0; the cycle never goes there and runs all the same.
TEST_F(ProbeCornerCycleTest, OnlyTheFirstAxisMakesOneTouch) {
    struct Edge {
        long double dist, atX;
    };
    Glob.Probing[1].MeaY = Glob.Probing[1].MeaZ = 0;
    Strings shown;
    for (const Edge& e : {Edge{10, 95}, Edge{15, 90}}) {
        SCOPED_TRACE(testing::Message() << "edge distance " << static_cast<double>(e.dist));
        Glob.Probing[1].Dist = e.dist;
        StandAt(e.atX, 105, -12);
        const auto touches = Rstatistic.ProbeTouches;
        ASSERT_TRUE(ShowProbeParams(1));
        EXPECT_EQ(ProbePanelView.orderLabel, "X");
        op.Then(MrOk);

        RunProbeCycle(1);

        EXPECT_EQ(Rstatistic.ProbeTouches, touches + 1);
        EXPECT_NEAR(ProbeRun.ResultPoint.X, 100, 0.01 + 1e-9);
        shown.push_back(Msg(180) + "\r\n\r\nX " + FormatFixed3(ProbeRun.ResultPoint.X) + "\r\n");
        EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), shown);
        const AxisPos4 at = SimMm();
        EXPECT_NEAR(at.X, e.atX, 1e-9);
        EXPECT_NEAR(at.Y, 105, 1e-9);
        EXPECT_NEAR(at.Z, -12, 1e-9);
    }
    ExpectRestored();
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

// The travel is checked over the points the cycle goes to, and only those:
// a point of an axis it does not measure neither refuses nor lets pass. Edge
// distance 15 mm (reach 16 mm), depth 5 mm, travel X, Y 0..300, Z -100..0.
TEST_F(ProbeCornerCycleTest, TravelIsCheckedOverThePointsTheCycleVisits) {
    struct Case {
        int first;
        bool x, y, z;
        long double atX, atY;
        bool accepted;
    };
    const Case cases[] = {
        // X first: the Z point lies 3 mm above Z 0, the Y point at Y 89 or -6.
        {1, true, false, false, 90, 105, true},
        {1, true, false, true, 90, 105, false},
        {1, true, true, false, 90, 105, true},
        {1, true, true, false, 90, 10, false},
        {1, true, false, false, 90, 10, true},
        // Y first: the X point at X -11, the Z point at -7.
        {2, false, true, false, 5, 90, true},
        {2, true, true, false, 5, 90, false},
        // Z first: the X point at X -11, the Y point at Y -11.
        {3, false, false, true, 5, 5, true},
        {3, true, false, true, 5, 5, false},
        {3, false, true, true, 5, 5, false},
    };
    TRProbingSet& s = Glob.Probing[1];
    s.Dist = 15;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " X" << int{c.x} << " Y" << int{c.y} << " Z" << int{c.z}
                                        << " at " << static_cast<double>(c.atX) << "," << static_cast<double>(c.atY));
        s.FirstAxis = static_cast<uint8_t>(c.first);
        s.MeaX = c.x, s.MeaY = c.y, s.MeaZ = c.z;
        StandAt(c.atX, c.atY, -12);
        EXPECT_EQ(ShowProbeParams(1), c.accepted);
        EXPECT_EQ(ProbePanelView.stateLabel, c.accepted ? "Připraven" : "Mimo limity");
        EXPECT_EQ(ProbePanelView.gridRed, !c.accepted);
    }
}

// A Z-first corner from above the block, with each choice of the side axes:
// every side touch is made below the top, beside the part, so each run finds
// its corner (Y alone comes down as X does after the Z touch).
TEST_F(ProbeCornerCycleTest, ZFirstTouchesEverySideBelowTheTop) {
    struct Case {
        const char* name;
        bool x, y;
        const char* order;
        int touches;
    };
    const Case cases[] = {
        {"X alone", true, false, "ZX", 2},
        {"Y alone", false, true, "ZY", 2},
        {"X and Y", true, true, "ZXY", 3},
    };
    TRProbingSet& s = Glob.Probing[1];
    s.FirstAxis = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.MeaX = c.x, s.MeaY = c.y, s.MeaZ = 1;
        StandAt(105, 105, -5);
        ProbeRun.ResultPoint = {};
        const auto touches = Rstatistic.ProbeTouches;
        ASSERT_TRUE(ShowProbeParams(1));
        EXPECT_EQ(ProbePanelView.stateLabel, "Připraven");
        EXPECT_EQ(ProbePanelView.orderLabel, c.order);
        op.Then(MrOk);

        RunProbeCycle(1);

        EXPECT_FALSE(test::Logged("Err:Probe no touch"));
        EXPECT_EQ(Rstatistic.ProbeTouches, touches + c.touches);
        const AxisPos4 r = ProbeRun.ResultPoint;
        EXPECT_NEAR(r.Z, -10, 1.0L / kZ + 1e-9);
        if (c.x) EXPECT_NEAR(r.X, 100, 0.01 + 1e-9);
        if (c.y) EXPECT_NEAR(r.Y, 100, 0.01 + 1e-9);
        const AxisPos4 at = SimMm();
        EXPECT_NEAR(at.X, 105, 1e-9);
        EXPECT_NEAR(at.Y, 105, 1e-9);
        EXPECT_NEAR(at.Z, -5, 1e-9);
    }
    ExpectRestored();
}

// The Z touch of a Z-first corner finds the top 4 mm above the end of Z's
// travel; the depth of 5 mm puts the second axis's level below that end.
// The rapid transfer, like the safe one (a probing move), is held in the
// travel: the machine never goes beyond it, and the X side is touched at the
// lowest Z the machine has.
TEST_F(ProbeCornerCycleTest, RapidTransferIsHeldInTheTravel) {
    Glob.Limit[0][2] = -14;
    TRProbingSet& s = Glob.Probing[1];
    s.FirstAxis = 3;
    s.MeaX = 1, s.MeaY = s.MeaZ = 0;
    ProbeRun.ProbeTransferMode = 1;
    StandAt(105, 105, -5);
    ASSERT_TRUE(ShowProbeParams(1));
    std::vector<AxisPos4> targets;
    InstallPointMove([&](const AxisPos4& t) {
        targets.push_back(t);
        return PointMoveSequence(t);
    });
    long double lowest = 0;
    op.onProcessMessages = [&] { lowest = std::min(lowest, SimMm().Z); };
    op.Then(MrOk);

    RunProbeCycle(1);

    op.onProcessMessages = nullptr;
    EXPECT_GE(lowest, -14 - 1e-9) << "below the end of Z's travel";
    for (const AxisPos4& t : targets) EXPECT_GE(t.Z, -14 - 1e-9);
    EXPECT_EQ(Rstatistic.ProbeTouches, 2);
    EXPECT_NEAR(ProbeRun.ResultPoint.X, 100, 0.01 + 1e-9);
    EXPECT_NEAR(SimMm().Z, -5, 1e-9);  // back at the start
}

}  // namespace
}  // namespace tolvex
