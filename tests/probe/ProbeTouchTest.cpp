#include "probe/ProbeTouch.h"

#include <gtest/gtest.h>

#include "base/MsgTable.h"
#include "comm/link/LinkState.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "machine/sequences/MotionSequences.h"
#include "probe/ProbeLink.h"
#include "probe/ProbeMove.h"
#include "stats/StatsRecord.h"
#include "support/AcceptingOperator.h"
#include "support/LogLines.h"
#include "unitsim/UnitSim.h"

namespace tolvex {
namespace {

using test::Logged;

class ProbeTouchTest : public test::ProbeLinkTest {};

// Touches on the block's sides and top from outside: the contact point lies
// on the surface within one motor step, whatever the probe's active level.
TEST_F(ProbeTouchTest, TouchFindsTheSurfaceAtEitherActiveLevel) {
    struct Case {
        const char* name;
        uint16_t level;
        AxisPos4 from, vector;
        int axis;
        long double surface;
    };
    const Case cases[] = {
        {"+X, active high", 0xC000, {95, 150, -20, 0}, {10, 0, 0, 0}, 0, 100},
        {"+X, active low", 0x0000, {95, 150, -20, 0}, {10, 0, 0, 0}, 0, 100},
        {"-X", 0xC000, {205, 150, -20, 0}, {-10, 0, 0, 0}, 0, 200},
        {"+Y", 0xC000, {150, 95, -20, 0}, {0, 10, 0, 0}, 1, 100},
        {"-Z", 0xC000, {150, 150, -5, 0}, {0, 0, -10, 0}, 2, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        Glob.InputLevelMaskIp1 = c.level;
        Mount();
        FeedOverride = 0.8L;
        StandAt(c.from.X, c.from.Y, c.from.Z);
        const int32_t touches = Rstatistic.ProbeTouches;
        AxisPos4 p{-1, -1, -1, -1};

        ASSERT_TRUE(ProbeTouch(c.vector, p));

        const long double got[3] = {p.X, p.Y, p.Z};
        const long double step = c.axis == 2 ? 1.0L / kZ : 0.01L;
        EXPECT_NEAR(got[c.axis], c.surface, step + 1e-9);
        EXPECT_EQ(Rstatistic.ProbeTouches, touches + 1);
        EXPECT_TRUE(Logged("Sys:Probe OK"));
        // Retracted by the safe distance back along the approach.
        const AxisPos4 at = SimMm();
        const long double away[3] = {at.X, at.Y, at.Z};
        const long double dir = c.vector.X + c.vector.Y + c.vector.Z > 0 ? 1 : -1;
        const long double ball = c.axis == 2 ? 0 : Glob.ProbeBallDia / 2;
        EXPECT_NEAR(away[c.axis], c.surface - dir * (ball + Glob.ProbeSafeDist), 2 * step + 1e-9);
        EXPECT_EQ(sim::IoOf(link.sim, '0').feedOverride, 80);
        ExpectRestored();
        EXPECT_FALSE(MoveRunning);
    }
}

// Homing sets the counters anew; the block stays where it stands on the
// table, so the touch finds its side shifted by what homing added to X.
TEST_F(ProbeTouchTest, CounterSetAnewLeavesTheBlockWhereItStands) {
    Mount();
    StandAt(95, 150, -20);
    link.sim.Edit([](sim::UnitSim& s) {
        sim::Unit& u = s.Main();
        u.ip.counts[0] += 300;
        u.ip.counterShift[0] += 300;
    });
    ReadPositionIp1();
    CurSteps = DestSteps = LastReadSteps;
    ASSERT_NEAR(CurPosMm.X, 98, 1e-9);
    AxisPos4 p{-1, -1, -1, -1};

    ASSERT_TRUE(ProbeTouch({10, 0, 0, 0}, p));

    EXPECT_NEAR(p.X, 103, 0.01 + 1e-9);
}

// A probe already in contact: message 182, no block, false.
TEST_F(ProbeTouchTest, ProbeInContactMovesNothing) {
    Mount();
    StandAt(150, 150, -20);  // inside the block
    op.Then(MrOk);
    AxisPos4 p{7, 7, 7, 7};

    EXPECT_FALSE(ProbeTouch({10, 0, 0, 0}, p));

    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), (std::vector<std::string>{Msg(182)}));
    EXPECT_TRUE(Logged("Err:Probe not Ready"));
    EXPECT_TRUE(Blocks().empty());
    EXPECT_EQ(p.X, 7);
    ExpectRestored(false);
}

// No surface within the vector: false, the start in the out point, no line
// of an error and no stop by the operator.
TEST_F(ProbeTouchTest, NoContactLeavesTheStartInTheOutPoint) {
    Mount();
    StandAt(50, 150, -20);
    AxisPos4 touch{1, 1, 1, 1};

    EXPECT_FALSE(RunProbeMove({10, 0, 0, 0}, touch, 2, 50, 1));

    EXPECT_NEAR(touch.X, 50, 1e-9);
    EXPECT_NEAR(touch.Y, 150, 1e-9);
    EXPECT_NEAR(SimMm().X, 60, 0.01);  // the whole vector was searched
    EXPECT_FALSE(MoveStopped);
    EXPECT_FALSE(Logged("Sys:Probe found"));
    ExpectRestored();
}

// The operator's halt as the probing move starts: no touch, the stop is
// left for the caller, and the probe's settings are back.
TEST_F(ProbeTouchTest, HaltLeavesTheStopAndRestoresTheSettings) {
    Mount();
    StandAt(50, 150, -20);
    FeedOverride = 0.6L;
    InstallPlcEventRunner([](int event) {
        if (event == 102) HaltRequest = true;
        return true;
    });
    AxisPos4 p{3, 3, 3, 3};

    EXPECT_FALSE(ProbeTouch({40, 0, 0, 0}, p));

    EXPECT_TRUE(MoveStopped);
    EXPECT_TRUE(Logged("Err:Probe prepare HALTed"));
    EXPECT_LT(SimMm().X, 51);
    EXPECT_EQ(p.X, 3);
    ExpectRestored();
    MoveStopped = false;
}

// A wireless probe its receiver does not see: the warning window waits
// until the probe is switched on, and the touch is still not made.
TEST_F(ProbeTouchTest, WirelessProbeOutOfRangeWaitsAndMovesNothing) {
    Glob.ProbeWireless = 1;
    auto probe = Mount();
    probe->outOfRange = true;
    StandAt(95, 150, -20);
    int polls = 0;
    // Switched on after the window has waited a while; the sends before it
    // let messages through too and do not count.
    op.onProcessMessages = [&] {
        if (ShownOn("TMessageDialog").empty()) return;
        if (++polls == 3) probe->outOfRange = false;
    };
    AxisPos4 p{3, 3, 3, 3};

    EXPECT_FALSE(ProbeTouch({10, 0, 0, 0}, p));

    op.onProcessMessages = nullptr;
    const std::vector<std::string> window = ShownOn("TMessageDialog");
    ASSERT_EQ(window.size(), 2u);
    const MessageWindowSetup w = DecodeMessageWindow(window[0]);
    EXPECT_EQ(w.caption, Msg(160));
    EXPECT_EQ(w.memo, (std::vector<std::string>{Msg(169), Msg(170)}));
    EXPECT_EQ(window[1], "");  // closed once the receiver saw the probe
    EXPECT_GE(polls, 3);
    EXPECT_TRUE(Blocks().empty());
    EXPECT_EQ(p.X, 3);
    ExpectRestored(false);
}

// The link gives up on the unit while the probe approaches the block (a run
// of garbled answers, as many as the exchange tries and a few more): the
// touch fails, and the probe stands where the failure found it, short of the
// block. Its input no longer interrupts once the touch has ended, so a probe
// left moving drives on towards its target 10 mm inside the block.
TEST_F(ProbeTouchTest, LinkFailureInTheApproachStopsTheProbeShortOfTheBlock) {
    for (const int garbled : {4, 5, 6}) {
        SCOPED_TRACE(garbled);
        ResetIp1();
        Halted = false;
        Mount();
        StandAt(50, 150, -20);
        // From the moment the unit has taken the approach.
        bool failing = false;
        op.onProcessMessages = [&] {
            if (failing || Blocks().empty()) return;
            failing = true;
            for (int i = 0; i < garbled; ++i) link.sim.Inject(sim::Fault::Garble);
        };
        AxisPos4 p{3, 3, 3, 3};

        EXPECT_FALSE(ProbeTouch({60, 0, 0, 0}, p));

        op.onProcessMessages = nullptr;
        ASSERT_TRUE(failing);
        link.sim.ClearFaults();
        Halted = false;
        const long double stoppedAt = SimMm().X;
        clock.SleepMs(5000);
        ReadPositionIp1();
        EXPECT_LT(SimMm().X, 99) << "the probe went on into the block";
        EXPECT_NEAR(SimMm().X, stoppedAt, 1e-9) << "the probe was still moving";
        EXPECT_EQ(p.X, 3);
    }
}

// The approach's block loses its answer with every repeat query's, as the
// running program reports failures: the unit took it and the probe went
// on. The probing ends on the failure; the block is not sent again, and
// the program's position is the unit's, read back where the axes stopped.
TEST_F(ProbeTouchTest, AGivenUpApproachLeavesTheProgramWhereTheUnitIs) {
    test::AcceptingOperator accepting;
    OperatorScope scope(accepting);
    Mount();
    StandAt(50, 150, -20);
    ComErrReport = 1;
    link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0L"});
    for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
    AxisPos4 p{3, 3, 3, 3};
    EXPECT_FALSE(ProbeTouch({60, 0, 0, 0}, p));
    ComErrReport = 0;
    Halted = false;
    std::string approach;
    for (const std::string& line : link.sim.Received())
        if (approach.empty() && line.rfind("!0L", 0) == 0) approach = line.substr(1);
    ASSERT_FALSE(approach.empty());
    EXPECT_EQ(link.sim.ExecutionCount(approach), 1);
    EXPECT_GT(SimMm().X, 50.5L) << "the unit never took the block";
    const AxisSteps4 unit = SimPosition();
    EXPECT_EQ(CurSteps.X, unit.X) << "the program's position is not the unit's";
    EXPECT_EQ(CurSteps.Y, unit.Y);
    EXPECT_EQ(CurSteps.Z, unit.Z);
    EXPECT_FALSE(GiveUpLatched());
    EXPECT_EQ(p.X, 3);
}

// The approach's "MU" loses its answer with every repeat query's, and the
// next answers after them are lost too (the sweep's burst of eight). The
// probing was given up on: it fails as the link's, which the cycle tells
// as a failure (Halted), never as a probe that met nothing.
TEST_F(ProbeTouchTest, AGivenUpApproachIsAFailureNotNoContact) {
    for (const int more : {1, 4}) {
        SCOPED_TRACE(more);
        test::AcceptingOperator accepting;
        OperatorScope scope(accepting);
        ResetIp1();
        Halted = MoveStopped = false;
        Mount();
        StandAt(50, 150, -20);
        Log.SysRing().Clear();
        ComErrReport = 1;
        link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0MU"});
        for (int i = 0; i < Glob.ErrorMaxAtempts + more; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, ""});
        AxisPos4 p{3, 3, 3, 3};
        EXPECT_FALSE(ProbeTouch({60, 0, 0, 0}, p));
        ComErrReport = 0;
        link.sim.ClearFaults();
        EXPECT_TRUE(Halted) << "told as a probe that met nothing";
        EXPECT_FALSE(MoveStopped);
        EXPECT_FALSE(Logged("Sys:Probe found"));
        EXPECT_FALSE(GiveUpLatched());
        EXPECT_EQ(p.X, 3);
        Halted = false;
    }
}

// Another move running: nothing is sent.
TEST_F(ProbeTouchTest, RefusedWhileAnotherMoveRuns) {
    MoveRunning = true;
    AxisPos4 p;
    EXPECT_FALSE(ProbeTouch({1, 0, 0, 0}, p));
    MoveRunning = false;
    EXPECT_TRUE(link.sim.Received().empty());
}

// The back-off and the speed rule.
TEST(ProbeMoveRules, BackOffIsAtLeastTheHysteresis) {
    const AxisPos4 t = ProbeBackOff({0.1L, -0.2L, 0, 5});
    EXPECT_EQ(t.X, 0.3L);
    EXPECT_EQ(t.Y, -0.3L);
    EXPECT_EQ(t.Z, 0);
    EXPECT_EQ(ProbeBackOff({0, 0, -4, 0}).Z, -4);
}

TEST(ProbeMoveRules, SpeedValueOfThePhases) {
    Glob.StepsPerMmIp1 = {100, 300, 200, 10};
    Glob.ProbeVMaxXY = 5;
    Glob.ProbeVMaxZ = 4;
    Glob.MinSpeedValue = 1;
    Glob.MaxSpeedValue = 100000;
    Glob.AxisMaxSpeedIp1 = {100, 100, 3, 100};
    // A −X touch counts in Y's steps (Y 0 is not smaller than X < 0).
    EXPECT_EQ(ProbeSpeedValue({-10, 0, 0, 0}, 2, ProbePhase::Measure, 100), 600);
    EXPECT_EQ(ProbeSpeedValue({10, 0, 0, 0}, 2, ProbePhase::Measure, 100), 200);
    // Along Z the approach goes at the Z maximum, the measurement at the least.
    EXPECT_EQ(ProbeSpeedValue({0, 0, -5, 0}, 1, ProbePhase::Approach, 100), 800);
    EXPECT_EQ(ProbeSpeedValue({0, 0, -5, 0}, 1, ProbePhase::Measure, 100), 200);
    EXPECT_EQ(ProbeSpeedValue({0, 0, -5, 0}, 1, ProbePhase::Measure, 0.5L), 100);
    // The retract never beyond the Z axis's own maximum.
    EXPECT_EQ(ProbeSpeedValue({0, 0, -5, 0}, 4, ProbePhase::Retract, 100), 600);
}

}  // namespace
}  // namespace tolvex
