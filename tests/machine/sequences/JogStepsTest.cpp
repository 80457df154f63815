/*
 * Drives the jog step functions against a simulated unit and compares the step counts it ends on,
 * the label texts, the commands sent and the operator's messages with fixed expectations. Each Ip1
 * test first puts the simulator and the program's own position at one start, then clicks, then
 * reads the simulator back. The program state is global (Glob, JogMoveBusy, ScaleTarget), so the
 * fixture sets what the steps depend on and clears the busy flag and the installed move again. The
 * independent Z has its own fixture, and its cases build on one another.
 */
#include "machine/sequences/JogSteps.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "unitsim/InterpolatorCommands.h"
#include "machine/IndepZLink.h"
#include "machine/IndepZUnitLink.h"
#include "machine/MoveLink.h"

namespace tolvex {
namespace {

using Step = void (*)(long double, long double);

struct StepCase {
    const char* name;
    Step click;
    // In mm, or degrees on A. Anything below one motor step, 0 included, still moves one: 1e-7 on
    // Z at 200 steps per mm goes from -200 to -201, which is 0.005 mm.
    long double step;
    AxisSteps4 expected;  // Ip1's steps afterwards, program Z; the start is (1000, 2000, -200, 0)
    const char* label;
    const char* shown;  // on the measuring-point label
};

// Steps per mm 100, 100, 200, 10; travel X 0..50, Y 0..40, Z -30..0, A 0..360.
const StepCase kSteps[] = {
    {"one motor step X+", JogStepXPlus, 0, {1001, 2000, -200, 0}, "LbMerX", "10.0100"},
    {"one motor step Z-", JogStepZMinus, 1e-7L, {1000, 2000, -201, 0}, "LbMerZ", "-1.0050"},
    {"whole travel X+", JogStepXPlus, 9999, {5000, 2000, -200, 0}, "LbMerX", "50.0000"},
    {"whole travel Y-", JogStepYMinus, 9999, {1000, 0, -200, 0}, "LbMerY", "0.0000"},
    {"whole travel Z-", JogStepZMinus, 9999, {1000, 2000, -6000, 0}, "LbMerZ", "-30.0000"},
    {"step past the X limit", JogStepXPlus, 100, {5000, 2000, -200, 0}, "LbMerX", "50.0000"},
    {"step past the top", JogStepZPlus, 5, {1000, 2000, 0, 0}, "LbMerZ", "0.0000"},
    {"step on A", JogStepAPlus, 1.5, {1000, 2000, -200, 15}, "LbMerA", "1.5000"},
};

class JogStepsTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        // The Z limit is negative because Z travels down from 0: -30 mm at 200 steps per mm is the
        // -6000 of the whole-travel case.
        Glob.Limit[0] = {50, 40, -30, 360};
        JogMoveBusy = false;
        InstallPointMove(PointMoveSequence);
    }
    void TearDown() override {
        InstallPointMove({});
        JogMoveBusy = false;
        MoveLinkTest::TearDown();
    }
    // The simulator counts Z with the opposite sign to the program, hence -s.Z. The read must come
    // before ScaleTarget is taken from CurPosMm, and the log is cleared last so that the read's
    // own commands don't count as the click's.
    void StartAt(const AxisSteps4& s) {
        sim::SetCounts(link.sim, '0', {s.X, s.Y, -s.Z, s.A});
        ReadPositionIp1();
        ScaleTarget = CurPosMm;
        link.sim.ClearLog();
    }
};

TEST_F(JogStepsTest, StepsStayInTheTravel) {
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.name);
        StartAt({1000, 2000, -200, 0});
        // Labels shown by the previous case would otherwise satisfy this one.
        op.shown.clear();
        c.click(c.step, 20);
        EXPECT_EQ(test::Arr(SimPosition()), test::Arr(c.expected));
        ASSERT_FALSE(ShownOn(c.label).empty());
        EXPECT_EQ(Trim(ShownOn(c.label).back()), c.shown);
    }
}

TEST_F(JogStepsTest, ScaleTargetFollowsAndStaysInTheTravel) {
    StartAt({1000, 2000, -200, 0});
    // From 10 mm a step of 100 would aim at 110; the target is held at the limit of 50.
    JogStepXPlus(100, 20);
    EXPECT_EQ(static_cast<double>(ScaleTarget.X), 50.0);
    // After a whole-travel step it holds where the machine really stands.
    StartAt({1000, 2000, -200, 0});
    // Sets the target apart from the 20 mm where Y stands, so the two disagree before the click.
    ScaleTarget.Y = 7;
    JogStepYPlus(9999, 20);
    EXPECT_EQ(static_cast<double>(ScaleTarget.Y), 40.0);
    EXPECT_EQ(test::Arr(SimPosition())[1], 4000);
}

TEST_F(JogStepsTest, ClickDuringAManualMoveDoesNothing) {
    StartAt({1000, 2000, -200, 0});
    JogMoveBusy = true;
    // The independent Z obeys the same flag, although it is a different unit from Ip1.
    for (Step click : {JogStepXPlus, JogStepZMinus, JogStepIndepZMinus}) click(5, 20);
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(test::Arr(SimPosition()), (std::array<int64_t, 4>{1000, 2000, -200, 0}));
}

// A busy answer means the unit took nothing: the sequence's "D" and "MU"
// are asked again and the step is made, once, with nothing shown.
TEST_F(JogStepsTest, OneBusyAnswerToASequenceCommandStillMakesTheStep) {
    for (const char* command : {"0D", "0MU", "0MD"}) {
        SCOPED_TRACE(command);
        StartAt({1000, 2000, -200, 0});
        op.questions.clear();
        // A single fault: the first sending is answered busy and the repeat gets through.
        link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, command});
        JogStepXPlus(5, 20);
        EXPECT_EQ(test::Arr(SimPosition()), (std::array<int64_t, 4>{1500, 2000, -200, 0}));
        // Counts executions, not sendings, so the busy attempt must not appear here.
        EXPECT_EQ(link.sim.ExecutionCounts()[std::string(command)], 1);
        EXPECT_TRUE(op.questions.empty());
        EXPECT_FALSE(MoveRunning);
    }
}

// A unit that answers busy past the busy rule's bound: no move, and the
// operator reads that the move was not made and why.
TEST_F(JogStepsTest, AUnitKeptBusyIsToldAndNothingMoves) {
    StartAt({1000, 2000, -200, 0});
    // Far more busy answers than the retries can use up; ClearFaults drops the rest after the
    // click.
    for (int i = 0; i < 20000; ++i) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0MU"});
    op.Then(0, {}, "TTolvMsgDialog");
    JogStepXPlus(5, 20);
    link.sim.ClearFaults();
    EXPECT_EQ(test::Arr(SimPosition()), (std::array<int64_t, 4>{1000, 2000, -200, 0}));
    // Stops the test here if no dialog came, since the next line reads element 0.
    ASSERT_EQ(op.TextsOf("TTolvMsgDialog").size(), 1u);
    const std::string told = op.TextsOf("TTolvMsgDialog")[0];
    EXPECT_NE(told.find("Pohyb se neprovedl."), std::string::npos) << told;
    EXPECT_NE(told.find("0MU"), std::string::npos) << told;
    EXPECT_NE(told.find("Jednotka stále odpovídá obsazeno."), std::string::npos) << told;
    EXPECT_TRUE(Logged("Err:Move FAILED; command 0MU"));
    EXPECT_FALSE(MoveRunning);
}

class IndepZJogStepsTest : public test::IndepZLinkTest {
protected:
    // Raw count of unit '4', where down is already negative, so no sign is turned as for Ip1.
    int64_t UnitCount() { return sim::StateOf(link.sim, '4').counts[2]; }
};

// 400 steps per mm, travel 0 .. -100 mm.
TEST_F(IndepZJogStepsTest, StepsStayInTheTravel) {
    // The cases run in order without a reset, each from where the last one ended: -1, then 5 mm *
    // 400 more gives -2001, then up to 0. 500 mm down would be -200000 but is held at -100 mm,
    // -40000, and one step up from there is -39999.
    struct Case {
        const char* name;
        Step click;
        long double step;
        int64_t expected;
    } cases[] = {
        {"one motor step down", JogStepIndepZMinus, 0, -1},
        {"5 mm down", JogStepIndepZMinus, 5, -2001},
        {"whole travel up", JogStepIndepZPlus, 9999, 0},
        {"past the bottom", JogStepIndepZMinus, 500, -40000},
        {"one motor step up", JogStepIndepZPlus, 0, -39999},
    };
    // This fixture doesn't share JogStepsTest's SetUp, and a flag left true would make every click
    // do nothing.
    JogMoveBusy = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.click(c.step, 10);
        EXPECT_EQ(UnitCount(), c.expected);
    }
}

}  // namespace
}  // namespace tolvex
