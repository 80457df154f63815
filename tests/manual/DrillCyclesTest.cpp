#include "manual/DrillCycles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "job/GcodeTestSupport.h"
#include "machine/SpindleLink.h"
#include "machine/OutputStates.h"
#include "manual/DrillPanel.h"
#include "manual/ManualLink.h"
#include "platform/Clock.h"
#include "support/LogLines.h"
#include "unitsim/MoveCommands.h"

namespace tolvex {
namespace {

// The drilling panel's cycles on Ip1 with the wired spindle: the machine at
// X 10, Y 20, Z -1, the reference Z -5 in the dialog's reference column,
// traverse 2 and retract 4 mm above it, an approach distance of 0.5 mm.
class DrillCyclesTest : public test::ManualLinkTest {
protected:
    void SetUp() override {
        ManualLinkTest::SetUp();
        test::WireSpindle(link.sim);
        InstallPlcEventRunner([](int) { return true; });
        Glob.VzdalenostPriblizeni = 0.5L;
        RefDialogView.refLabels = {"5.0000", "6.0000", "-5.0000", "0.0000"};
        DrillParams = RDrillParam{};
        DrillParams.TraverseHeight = 2;
        DrillParams.RetractHeight = 4;
        DrillParams.SpindleSpeed = 6000;
        DrillParams.Feed = 20;
        DrillParams.FeedPerSecond = true;
        DrillParams.EndAtRetract = true;
        DrillPanel = TDrillPanel{};
        DrillPanel.DrillMoveSpeed = 33;
        StartAt({1000, 2000, -200, 0});
        startZ_ = -1;
    }
    void TearDown() override {
        op.onProcessMessages = nullptr;
        InstallPlcEventRunner({});
        InstallSpindleService({});
        DrillParams = RDrillParam{};
        ManualLinkTest::TearDown();
    }
    // The Z each block that moved Z went to (mm, program direction): the
    // cycle's stops in order, as long as no move was cut short.
    std::vector<long double> ZStops() {
        std::vector<long double> stops;
        long double z = startZ_;
        for (const std::string& block : Blocks()) {
            std::stringstream fields(block.substr(1));
            std::string part;
            long long counts[3] = {};
            for (int i = 0; i < 3 && std::getline(fields, part, ','); ++i) counts[i] = std::atoll(part.c_str());
            const long double before = z;
            z -= static_cast<long double>(counts[2]) / 200;
            if (std::fabs(before - z) > 1e-9) stops.push_back(z);
        }
        return stops;
    }
    static void ExpectStops(const std::vector<long double>& got, const std::vector<long double>& want) {
        ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "stop " << i;
    }
    // The error went to the statistics with its code.
    bool Filed(const std::string& text, int code) const {
        for (size_t i = 0; i < errors.codes.size(); ++i)
            if (errors.codes[i] == code && errors.texts[i] == text) return true;
        return false;
    }
    bool SpindleRuns() { return (sim::IoOf(link.sim, '0').outputs & 0x01) == 0; }
    long double startZ_ = 0;
    test::ErrorCodes errors;
};

// Peck counts: to the nearest integer, a half to the even one, plus 1; an
// increment of 0 or a count beyond 32 bits is no count.
TEST_F(DrillCyclesTest, PeckCount) {
    struct Case {
        long double final, first, increment;
        bool ok;
        int32_t pecks;
    };
    for (const Case c : {Case{10, 2, 3, true, 4}, Case{10, 0, 4, true, 3}, Case{2, 10, 3, true, -2},
                         Case{10, 0, 0, false, 0}, Case{10, 0, -1, false, 0}, Case{1e30L, 0, 1e-9L, false, 0}}) {
        RDrillParam p;
        p.FinalDepth = c.final;
        p.FirstDepth = c.first;
        p.DepthIncrement = c.increment;
        int32_t n = -99;
        EXPECT_EQ(DrillPeckCount(p, n), c.ok) << c.final << " " << c.first << " " << c.increment;
        if (c.ok) {
            EXPECT_EQ(n, c.pecks);
        }
    }
    RDrillParam perRev;
    perRev.FeedPerSecond = false;
    perRev.Feed = 0.1L;
    perRev.SpindleSpeed = 6000;
    EXPECT_NEAR(DrillFeedSpeed(perRev), 10, 1e-12);
}

// Cycle 4: first depth 2, pecks to 5 and 8 with short retracts, then 11
// held at the final 10 with the dwell; up to the traverse and the retract
// height with the spindle off. The panel's speed is given back.
TEST_F(DrillCyclesTest, ChipBreakingPecksEndAtTheFinalDepth) {
    DrillParams.CycleType = 4;
    DrillParams.FinalDepth = 10;
    DrillParams.FirstDepth = 2;
    DrillParams.DepthIncrement = 3;
    DrillParams.Dwell = 0.001L;
    EXPECT_TRUE(RunSelectedDrillCycle());
    ExpectStops(ZStops(), {-3, -7, -3, -6.5L, -10, -9.5L, -13, -12.5L, -15, -3, -1});
    EXPECT_TRUE(test::Logged("Sys:DrillCycle4 Start"));
    EXPECT_TRUE(test::Logged("Sys:Dwell (0.001 S)"));
    EXPECT_TRUE(test::Logged("Sys:DrillCycle4 End"));
    EXPECT_FALSE(SpindleRuns());
    EXPECT_EQ(DrillPanel.DrillMoveSpeed, 33);
    EXPECT_EQ(DrillView.spinCaption, "OFF");
}

// Cycle 3 without a first depth: three pecks of 4 with full retracts, the
// last held at 10; ending at the traverse height when asked to.
TEST_F(DrillCyclesTest, PecksWithFullRetracts) {
    DrillParams.CycleType = 3;
    DrillParams.FinalDepth = 10;
    DrillParams.DepthIncrement = 4;
    DrillParams.EndAtRetract = false;
    EXPECT_TRUE(RunSelectedDrillCycle());
    ExpectStops(ZStops(), {-3, -9, -3, -8.5L, -13, -3, -12.5L, -15, -3});
    EXPECT_FALSE(test::Logged("Sys:Dwell"));
    EXPECT_FALSE(SpindleRuns());
}

// A halt during the plunge of cycle 2: its line, no dwell, no retract at
// feed; the axes stood before the rapid to the safe Z, the spindle off,
// the end height.
TEST_F(DrillCyclesTest, HaltDuringThePlungeEndsAtTheSafeHeight) {
    DrillParams.CycleType = 2;
    DrillParams.FinalDepth = 20;
    DrillParams.Dwell = 1;
    bool halted = false;
    int64_t deepest = 0;
    op.onProcessMessages = [this, &halted, &deepest] {
        deepest = std::min(deepest, SimPosition().Z);
        // Once the plunge runs (the spindle is on and Z went below the traverse).
        if (halted || !SpindleRuns() || SimPosition().Z > -3 * 200 - 20) return;
        halted = true;
        HaltRequest = true;
    };
    EXPECT_TRUE(RunSelectedDrillCycle());
    EXPECT_TRUE(halted);
    EXPECT_TRUE(test::Logged("Err:Drill cycle HALTed (drilling)"));
    EXPECT_TRUE(Filed("Err:Drill cycle HALTed (drilling)", 6067));
    EXPECT_FALSE(test::Logged("Sys:Dwell"));
    EXPECT_FALSE(test::Logged("retract from depth"));
    EXPECT_GT(deepest, -25 * 200) << "the plunge stopped short of the final depth";
    EXPECT_EQ(SimPosition().Z, -200) << "at the end height";
    EXPECT_TRUE(test::Logged("Sys:DrillCycle2 End"));
    EXPECT_FALSE(SpindleRuns());
    EXPECT_FALSE(MoveRunning);
    EXPECT_TRUE(sim::MovesOf(link.sim, '0').buffer.empty());
}

// An interrupt input during a peck stops the axes; the spindle goes off
// whatever the way up does.
TEST_F(DrillCyclesTest, InterruptDuringAPeckSwitchesTheSpindleOff) {
    DrillParams.CycleType = 3;
    DrillParams.FinalDepth = 20;
    DrillParams.DepthIncrement = 10;
    bool raised = false;
    op.onProcessMessages = [this, &raised] {
        if (raised || !SpindleRuns() || SimPosition().Z > -3 * 200 - 20) return;
        raised = true;
        link.sim.SetInterrupt('0', true);
    };
    EXPECT_TRUE(RunSelectedDrillCycle());
    EXPECT_TRUE(raised);
    EXPECT_TRUE(test::Logged("Err:Drill cycle HALTed (drilling)"));
    EXPECT_TRUE(Filed("Err:Drill cycle HALTed (drilling)", 6067));
    EXPECT_FALSE(SpindleRuns());
    EXPECT_FALSE(MoveRunning);
    EXPECT_TRUE(sim::MovesOf(link.sim, '0').buffer.empty());
    EXPECT_TRUE(test::Logged("Sys:DrillCycle3 End"));
}

// The short retract after the first of three pecks of cycle 4 never
// reaches the unit, however often it is sent ("MU" lost on the way): no
// one halted, so the log names the link's failure, not a halt; the way up
// still runs with the spindle off, and the operator reads that the hole
// is not finished and why.
TEST_F(DrillCyclesTest, ALinkFailureIsNoHaltAndTheUnfinishedHoleIsTold) {
    DrillParams.CycleType = 4;
    DrillParams.FinalDepth = 10;
    DrillParams.DepthIncrement = 4;
    // The first move and the first peck pass; the retract's "MU" is lost
    // each time it is sent.
    link.sim.Inject(sim::Fault{sim::Fault::Pass, 0, {}, "0MU"});
    link.sim.Inject(sim::Fault{sim::Fault::Pass, 0, {}, "0MU"});
    for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "0MU"});
    op.Then(0, {}, "TTolvMsgDialog");
    EXPECT_FALSE(RunSelectedDrillCycle());
    ExpectStops(ZStops(), {-3, -9, -3, -1});
    EXPECT_FALSE(test::LoggedWith("Err:Drill cycle HALTed")) << ::testing::PrintToString(test::SysLines());
    EXPECT_TRUE(Filed("Err:Drill cycle FAILED (retract from depth:1/3); command 0MU: " + LinkFailureText(), 6068));
    ASSERT_EQ(op.TextsOf("TTolvMsgDialog").size(), 1u);
    const std::string told = op.TextsOf("TTolvMsgDialog")[0];
    EXPECT_NE(told.find("Otvor není dokončen"), std::string::npos) << told;
    EXPECT_NE(told.find("0MU"), std::string::npos) << told;
    EXPECT_NE(told.find(LinkFailureText()), std::string::npos) << told;
    EXPECT_TRUE(test::Logged("Sys:DrillCycle4 End"));
    EXPECT_EQ(SimPosition().Z, -200) << "at the end height";
    EXPECT_FALSE(SpindleRuns());
    EXPECT_FALSE(MoveRunning);
}

// The first plunge's answer is lost with every repeat query's, as the
// running program reports failures: the unit ran it, the program cannot
// know. Nothing of the cycle goes out after it (the block is not sent
// again, no deeper peck, no move from a place the tool is not at); the
// axes are halted where they stand, the spindle goes off, the program's
// position is read back from the unit, and the operator reads the failure
// and the unfinished hole.
TEST_F(DrillCyclesTest, APlungeGivenUpIsNeverSentAgain) {
    DrillParams.CycleType = 3;
    DrillParams.FinalDepth = 10;
    DrillParams.DepthIncrement = 4;
    ASSERT_TRUE(RunSelectedDrillCycle());
    // The blocks that moved: to the traverse height, then the first plunge.
    std::vector<std::string> moves;
    for (const std::string& b : Blocks())
        if (b != "L0") moves.push_back(b);
    ASSERT_GE(moves.size(), 2u);
    const std::string plunge = "0" + moves[1];
    StartAt({1000, 2000, -200, 0});
    ComErrReport = 1;
    link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, plunge});
    for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
    op.Then(0, {}, "TTolvMsgDialog").Then(0, {}, "TTolvMsgDialog");
    EXPECT_FALSE(RunSelectedDrillCycle());
    ComErrReport = 0;
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(link.sim.ExecutionCount(plunge), 1) << ::testing::PrintToString(Blocks());
    EXPECT_EQ(SimPosition().Z, -9 * 200) << ::testing::PrintToString(Blocks());
    EXPECT_NEAR(CurPosMm.Z, -9, 1e-9) << "the program's position is not the unit's";
    EXPECT_FALSE(SpindleRuns());
    EXPECT_FALSE(MoveRunning);
    EXPECT_FALSE(GiveUpLatched());
    EXPECT_TRUE(test::Logged("Sys:DrillCycle3 End")) << ::testing::PrintToString(test::SysLines());
    const std::vector<std::string> told = op.TextsOf("TTolvMsgDialog");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find("Otvor není dokončen"), std::string::npos) << told[1];
}

// The spindle's stop at the traverse height is lost with every repeat
// query's, as the running program reports failures: whether the spindle
// still turns is unknown. The cycle has not ended as asked: no move goes
// out after the give-up (the retract height is not made), and the operator
// reads the stop's command, what the link did and the spindle left on,
// which goes off at the next contact; the cycle reports no success.
TEST_F(DrillCyclesTest, ASpindleStopGivenUpEndsTheCycleWithoutTheRetract) {
    DrillParams.CycleType = 3;
    DrillParams.FinalDepth = 10;
    DrillParams.DepthIncrement = 4;
    const std::string stop = "0O0,FF";
    ComErrReport = 1;
    link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, stop});
    for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
    op.Then(0, {}, "TTolvMsgDialog").Then(0, {}, "TTolvMsgDialog");
    EXPECT_FALSE(RunSelectedDrillCycle());
    ComErrReport = 0;
    EXPECT_TRUE(op.Done());
    // Down and up in three pecks to the traverse height, and no further.
    ExpectStops(ZStops(), {-3, -9, -3, -8.5L, -13, -3, -12.5L, -15, -3});
    EXPECT_TRUE(test::LoggedWith("Err:Drill cycle FAILED (spindle stop); command " + stop))
        << ::testing::PrintToString(test::SysLines());
    const std::vector<std::string> told = op.TextsOf("TTolvMsgDialog");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find(stop), std::string::npos) << told[1];
    EXPECT_NE(told[1].find(Msg(573)), std::string::npos) << "the spindle left on: " << told[1];
    EXPECT_FALSE(GiveUpLatched());
    EXPECT_FALSE(MoveRunning);
}

// The move to the end height, after the hole is made and the spindle is
// off, loses the answer to its interrupt masks with every repeat query's: the
// tool stays at the traverse height. The cycle has not ended as asked and
// reports no success; the operator reads that the move was not made, its
// command and what the link did, not an unfinished hole.
TEST_F(DrillCyclesTest, AnEndHeightMoveGivenUpIsToldAndNoSuccess) {
    DrillParams.CycleType = 3;
    DrillParams.FinalDepth = 10;
    DrillParams.DepthIncrement = 4;
    DrillParams.EndAtRetract = true;
    link.sim.ClearLog();
    ASSERT_TRUE(RunSelectedDrillCycle());
    // The end move's interrupt masks, set before its first block (the
    // first after the spindle's stop).
    const std::vector<std::string> clean = link.sim.Executed();
    const auto stop = std::find(clean.rbegin(), clean.rend(), "0O0,FF");
    ASSERT_NE(stop, clean.rend());
    ASSERT_NE(stop, clean.rbegin());
    const auto masks = std::find_if(stop.base(), clean.end(), [](const std::string& l) { return l.rfind("0SW", 0) == 0; });
    ASSERT_NE(masks, clean.end());
    const std::string first = *masks;
    const auto before = std::count(clean.begin(), masks, first);
    StartAt({1000, 2000, -200, 0});
    ComErrReport = 1;
    for (long i = 0; i < before; ++i) link.sim.Inject(sim::Fault{sim::Fault::Pass, 0, {}, first});
    link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, first});
    for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
    op.Then(0, {}, "TTolvMsgDialog").Then(0, {}, "TTolvMsgDialog");
    EXPECT_FALSE(RunSelectedDrillCycle()) << first << " #" << before + 1;
    ComErrReport = 0;
    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(test::LoggedWith("Err:Drill cycle FAILED (move to end height); command " + first))
        << ::testing::PrintToString(test::SysLines());
    const std::vector<std::string> told = op.TextsOf("TTolvMsgDialog");
    ASSERT_EQ(told.size(), 2u) << ::testing::PrintToString(told);
    EXPECT_NE(told[1].find(Msg(534)), std::string::npos) << told[1];
    EXPECT_EQ(told[1].find(Msg(533)), std::string::npos) << "the hole was made: " << told[1];
    EXPECT_NE(told[1].find(first), std::string::npos) << told[1];
    EXPECT_NEAR(CurPosMm.Z * 200, SimPosition().Z, 1e-6) << "the program's position is not the unit's";
    EXPECT_FALSE(SpindleRuns());
    EXPECT_FALSE(GiveUpLatched());
    EXPECT_FALSE(MoveRunning);
}

// A depth beyond the travel stops at its end; a height above the top at 0.
TEST_F(DrillCyclesTest, TargetsStayInTheTravel) {
    DrillParams.CycleType = 1;
    DrillParams.FinalDepth = 100;
    DrillParams.TraverseHeight = 9;
    DrillParams.RetractHeight = 9;
    EXPECT_TRUE(RunSelectedDrillCycle());
    ExpectStops(ZStops(), {0, -30, 0});
}

// The panel's step choice leaves a halt request behind; Start is a new
// action, and the spindle's run-up is not cut short by it: a whole second
// passes on the program's clock between the spindle's start and the first
// move of Z.
TEST_F(DrillCyclesTest, LeftoverHaltRequestDoesNotStopTheRunUp) {
    Glob.RVreteno[0].SpindleStartDwell = 1;  // whole seconds
    DrillParams.CycleType = 1;
    DrillParams.FinalDepth = 3;
    HaltRequest = true;
    uint64_t spindleOnMs = 0;
    uint64_t firstMoveMs = 0;
    op.onProcessMessages = [this, &spindleOnMs, &firstMoveMs] {
        if (spindleOnMs == 0 && SpindleRuns()) spindleOnMs = GetTickCount64ms();
        if (firstMoveMs == 0 && SimPosition().Z != -200) firstMoveMs = GetTickCount64ms();
    };
    EXPECT_TRUE(RunSelectedDrillCycle());
    EXPECT_FALSE(test::Logged("Usr:Dwell interupt"));
    EXPECT_TRUE(test::Logged("Sys:Dwell (1 S)"));
    ASSERT_NE(spindleOnMs, 0u);
    ASSERT_NE(firstMoveMs, 0u);
    EXPECT_GE(firstMoveMs - spindleOnMs, 1000u) << "the run-up was cut short";
    ExpectStops(ZStops(), {-3, -8, -3, -1});
}

// The spindle's run-up watches the inputs; a busy answer to its read took
// nothing and is asked again: the hole is drilled as without it.
TEST_F(DrillCyclesTest, ABusyAnswerDuringTheRunUpIsAskedAgain) {
    Glob.RVreteno[0].SpindleStartDwell = 1;
    DrillParams.CycleType = 1;
    DrillParams.FinalDepth = 3;
    // The unit's blocks add up over the cases: each hole's stops in turn.
    std::vector<long double> stops;
    for (const char* command : {"0I1", "0I2"}) {
        SCOPED_TRACE(command);
        StartAt({1000, 2000, -200, 0});
        link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, command});
        EXPECT_TRUE(RunSelectedDrillCycle());
        stops.insert(stops.end(), {-3, -8, -3, -1});
        ExpectStops(ZStops(), stops);
        EXPECT_TRUE(op.TextsOf("TTolvMsgDialog").empty());
        EXPECT_FALSE(SpindleRuns());
    }
}

// A unit that answers the run-up's read busy past the busy rule's bound:
// nothing is drilled, the spindle is off, and the operator reads that the
// hole is not finished and why.
TEST_F(DrillCyclesTest, AUnitKeptBusyDuringTheRunUpIsTold) {
    Glob.RVreteno[0].SpindleStartDwell = 1;
    DrillParams.CycleType = 1;
    DrillParams.FinalDepth = 3;
    for (int i = 0; i < 20000; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0I1"});
    op.Then(0, {}, "TTolvMsgDialog");
    EXPECT_FALSE(RunSelectedDrillCycle());
    link.sim.ClearFaults();
    EXPECT_TRUE(ZStops().empty()) << ::testing::PrintToString(ZStops());
    ASSERT_EQ(op.TextsOf("TTolvMsgDialog").size(), 1u);
    const std::string told = op.TextsOf("TTolvMsgDialog")[0];
    EXPECT_NE(told.find("Otvor není dokončen"), std::string::npos) << told;
    EXPECT_NE(told.find("0I1"), std::string::npos) << told;
    EXPECT_NE(told.find("Jednotka stále odpovídá obsazeno."), std::string::npos) << told;
    EXPECT_FALSE(SpindleRuns());
    Halted = false;
}

// What Start refuses: no increment for the pecks, no readable reference Z.
TEST_F(DrillCyclesTest, StartRefusesWhatCannotBeDrilled) {
    DrillParams.CycleType = 3;
    DrillParams.FinalDepth = 10;
    DrillParams.DepthIncrement = 0;
    EXPECT_FALSE(RunSelectedDrillCycle());
    EXPECT_TRUE(test::Logged("Err:Drill cycle refused (depth increment)"));
    DrillParams.DepthIncrement = 2;
    RefDialogView.refLabels[2] = "abc";
    EXPECT_FALSE(RunSelectedDrillCycle());
    EXPECT_TRUE(test::Logged("Err:Drill cycle refused (reference Z)"));
    DrillParams.CycleType = 0;
    EXPECT_FALSE(RunSelectedDrillCycle());
    EXPECT_TRUE(Blocks().empty());
    EXPECT_FALSE(SpindleRuns());
    EXPECT_FALSE(test::Logged("Sys:DrillCycle"));
}

}  // namespace
}  // namespace tolvex
