#include "machine/sequences/MotionSequences.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "machine/InterruptCause.h"
#include "machine/Kinematics.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/SequenceScope.h"
#include "platform/Clock.h"
#include "support/LogLines.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "machine/MoveLink.h"
#include "base/runstate/Diagnostics.h"
#include "job/program/LoadedJob.h"
#include "dialogs/MessageBox.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;
using test::Arr;

// The router of the move tests; input 1 of Ip1 can interrupt (active high).
class MotionSequencesTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        Glob.IntrEnableMaskIp1 = 1 << 1;
        Glob.InputLevelMaskIp1 = 1 << 1;
        Glob.InputNamesIp1[1] = "Limit X";
        LoadedJob.JobWithoutRotaryFeed = 1;
        DebugMode = 0;
        sim::SetStopRamp(link.sim, '0', 20);
        IntrBySoftware = false;
        IntrCauseIp1 = 0;
        MoveRunning = false;
        InstallPointMove(PointMoveSequence);
    }
    void TearDown() override {
        InstallPointMove({});
        op.onProcessMessages = nullptr;
        AutoRunActive = false;
        MoveLinkTest::TearDown();
    }
    // The sequence's own commands, in order (the moves' polls left out).
    Strings Sequence() { return RanOf({"0D", "0SW", "0MU", "0@", "0VN", "0B", "0V", "0L", "0MD"}); }
    // The operator presses halt once the unit runs a block.
    void HaltDuringTheMove() {
        AutoRunActive = true;
        op.onProcessMessages = [this] {
            if (!sim::MovesOf(link.sim, '0').buffer.empty()) HaltRequest = true;
        };
    }
    void Refuse(const std::string& key) {
        link.sim.Edit([&](sim::UnitSim& s) {
            s.Main().On(key, [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
        });
    }
    bool ClosedAfterOpening() {
        const Strings r = RanOf({"0MU", "0MD"});
        return r == Strings{"0MU", "0MD"};
    }
};

// Even a move to where the machine stands runs the whole sequence.
TEST_F(MotionSequencesTest, PointMoveToTheCurrentPosition) {
    sim::SetCounts(link.sim, '0', {200, 300, -400, 0});
    ReadPositionIp1();
    const AxisPos4 here = CurPosMm;
    link.sim.ClearLog();
    Log.ClearComLog();
    ASSERT_TRUE(MoveToPoint(here));
    EXPECT_EQ(Sequence(), (Strings{"0D", "0SW0,02", "0SW1,00", "0SW2,02", "0SW3,00", "0MU", "0@", "0VN", "0B100",
                                   "0V1000", "0L0", "0V1000", "0L0", "0L0", "0MD"}));
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{200, 300, 400, 0}));
    EXPECT_FALSE(MoveRunning);
    EXPECT_EQ(FeedOverrideHold, 1);
    EXPECT_EQ(LoadedJob.JobWithoutRotaryFeed, 1);
    EXPECT_EQ(ShownOn("GrBoxIntrs"), Strings{""});
    EXPECT_EQ(test::CountComLines(" [MAIN] ;=== Pojezd rozkladem ==="), 1);
    EXPECT_EQ(test::CountComLines(" [MAIN] ;=== Konec pojezdu rozkladem ==="), 1);
}

TEST_F(MotionSequencesTest, PointAndJogMovesArrive) {
    ASSERT_TRUE(MoveToPoint({10, 20, -1, 0}));
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{1000, 2000, -200, 0}));
    DebugMode = 1;
    ASSERT_TRUE(RunJogMove({12, 20, -1, 0}, 5));
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{1200, 2000, -200, 0}));
    EXPECT_TRUE(test::Logged("Dbg:Move procedure start"));
    EXPECT_TRUE(test::Logged("Dbg:Move procedure end"));
    EXPECT_EQ(test::CountComLines(" [MAIN] ;=== Jog pojezd ==="), 1);
}

// The interrupt's cause on the label and in the log; the jog move names
// only inputs that have a name, and never the program's own stop, and
// leaves no text the box showed before (a lock's cause) as the interrupt's.
TEST_F(MotionSequencesTest, InterruptShowsItsCause) {
    struct Case {
        const char* name;
        bool jog;
        bool byInput;
        const char* inputName;
        Strings label;
    } cases[] = {
        {"point move, halt", false, false, "Limit X", {"Intr: Software"}},
        {"point move, input", false, true, "Limit X", {"Intr: Limit X"}},
        {"jog move, input", true, true, "Limit X", {"Intr: Limit X"}},
        {"jog move, unnamed input", true, true, "", {""}},
        {"jog move, halt", true, false, "Limit X", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        op.shown.clear();
        op.onProcessMessages = nullptr;
        AutoRunActive = false;
        Glob.InputNamesIp1[1] = c.inputName;
        ShowInterruptLabel("Dráhy mimo limity");
        op.shown.clear();
        if (c.byInput)
            sim::PlanInputs(link.sim, '0', 1 << 1, 100);
        else
            HaltDuringTheMove();
        const AxisPos4 far{150, 0, 0, 0};
        EXPECT_FALSE(c.jog ? RunJogMove(far, 20) : MoveToPoint(far));
        EXPECT_EQ(ShownOn("LabIntr"), c.label);
        EXPECT_EQ(InterruptBox.text, c.label[0]);
        EXPECT_EQ(ShownOn("GrBoxIntrs"), (Strings{"", "1"}));
        EXPECT_EQ(test::SysLinesWith("Err:").size(), c.label[0].empty() ? 0u : 1u);
        if (!c.label[0].empty()) {
            EXPECT_TRUE(test::Logged("Err:" + c.label[0]));
        }
        // "D" again after the interrupt, and the sequence closed.
        const Strings r = RanOf({"0D", "0MU", "0MD"});
        EXPECT_EQ(r, (Strings{"0D", "0MU", "0D", "0MD"}));
        EXPECT_FALSE(MoveRunning);
        EXPECT_EQ(LoadedJob.JobWithoutRotaryFeed, 1);
        EXPECT_NE(Arr(SimPosition())[0], 15000);
        link.sim.SetInterrupt('0', false);
    }
}

// A limit input stops a point move on axes that take five seconds to come to
// rest: the position the move reports (and the reference dialog shows) is
// where they stand, not where two reads of one moment agreed mid-ramp.
TEST_F(MotionSequencesTest, AnInterruptedMoveReportsWhereTheAxesStand) {
    // Only sleeps move the clock: the reads of one instant always agree.
    clock.StopRealTime();
    sim::SetStopRamp(link.sim, '0', 5000);
    sim::PlanInputs(link.sim, '0', 1 << 1, 100);
    EXPECT_FALSE(MoveToPoint({150, 0, 0, 0}));
    ASSERT_FALSE(Halted);
    const AxisSteps4 reported = LastReadSteps;
    // Long after: the unit brought to the present by one more command.
    SleepMs(10000);
    ASSERT_EQ(SendCommand("0@"), 0);
    EXPECT_EQ(Arr(reported), Arr(SimPosition()));
    EXPECT_GT(reported.X, 0);
}

// Once "MU" is accepted no failure leaves the unit inside the sequence.
TEST_F(MotionSequencesTest, FailureAfterMUClosesWithMD) {
    for (const char* refused : {"@", "A", "B", "V"}) {
        SCOPED_TRACE(refused);
        ResetIp1();
        Refuse(refused);
        EXPECT_FALSE(MoveToPoint({10, 10, 0, 0}));
        EXPECT_TRUE(ClosedAfterOpening());
        EXPECT_FALSE(MoveRunning);
        EXPECT_EQ(LoadedJob.JobWithoutRotaryFeed, 1);
        Halted = false;
    }
    // Refused before "MU": nothing to close.
    ResetIp1();
    Refuse("MU");
    EXPECT_FALSE(RunJogMove({10, 10, 0, 0}, 5));
    EXPECT_TRUE(RanOf({"0MD"}).empty());
    EXPECT_TRUE(RanOf({"0L"}).empty());
    Halted = false;
}

// A busy answer to a read of the interrupt's cause took nothing: it is asked
// again, and the point and jog moves name the input as without it. Before,
// the busy answer failed the read: Halted and no cause.
TEST_F(MotionSequencesTest, ABusyAnswerToTheCausesReadIsAskedAgain) {
    std::map<std::string, int> clean;
    for (const bool jog : {false, true}) {
        for (const char* busy : {"", "0SR4", "0SR5", "0SR6"}) {
            SCOPED_TRACE(std::string(jog ? "jog move, " : "point move, ") + busy);
            ResetIp1();
            link.sim.ClearLog();
            op.shown.clear();
            // The limit comes 100 ms after the unit took the move's first
            // block: an input planned from now could come before the
            // sequence's buffer clear on a loaded machine, which drops its
            // interrupt.
            auto raised = std::make_shared<bool>(false);
            link.sim.Edit([raised](sim::UnitSim& s) {
                sim::Unit& u = s.Main();
                size_t length = 0;
                const sim::Command block = *u.Find("L", length);
                u.On("L", [block, raised](sim::Unit& at, const std::string& args) {
                    const sim::Reply r = block(at, args);
                    if (r.status == 0 && !*raised) {
                        *raised = true;
                        at.io.plannedInputs.push_back({at.moves.clockMs + 100, 1 << 1});
                    }
                    return r;
                });
            });
            if (*busy) link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, busy});
            const AxisPos4 far{150, 0, 0, 0};
            EXPECT_FALSE(jog ? RunJogMove(far, 20) : MoveToPoint(far));
            EXPECT_TRUE(*raised);
            EXPECT_FALSE(Halted);
            EXPECT_EQ(ShownOn("LabIntr"), Strings{"Intr: Limit X"});
            EXPECT_EQ(RanOf({"0D", "0MU", "0MD"}), (Strings{"0D", "0MU", "0D", "0MD"}));
            for (const char* reg : {"0SR4", "0SR5"}) {
                if (!*busy) clean[reg] = Sent(std::string("!") + reg);
                else EXPECT_EQ(Sent(std::string("!") + reg), clean[reg] + (std::string(reg) == busy)) << reg;
            }
            link.sim.SetInterrupt('0', false);
        }
    }
}

// A move's block whose answer and every repeat query are lost: the unit
// took it or not, and the move is given up on, told once. The axes are
// stopped where they stand and the program takes the unit's position, so
// that the next step is reckoned from where they are, not from before the
// lost block.
TEST_F(MotionSequencesTest, AMoveWhoseBlockIsGivenUpTakesTheUnitsPosition) {
    for (const bool jog : {false, true}) {
        SCOPED_TRACE(jog ? "jog move" : "point move");
        ResetIp1();
        PlaceAt({1000, 2000, 0, 0});
        op.questions.clear();
        ComErrReport = 1;
        link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0L"});
        for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
        op.Then(MrOk, {}, "TTolvMsgDialog");
        const AxisPos4 target{10, 21, 0, 0};
        EXPECT_FALSE(jog ? RunJogMove(target, 20) : MoveToPoint(target));
        link.sim.ClearFaults();
        ComErrReport = 0;
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(op.questions.size(), 1u);
        // The jog's one block ran; the point move's first (Z, here none) did.
        if (jog) EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{1000, 2100, 0, 0})) << "the unit ran the block";
        EXPECT_EQ(Arr(CurSteps), Arr(SimPosition()));
        EXPECT_EQ(Arr(DestSteps), Arr(CurSteps));
        EXPECT_TRUE(ClosedAfterOpening());
        EXPECT_FALSE(GiveUpLatched());
        EXPECT_FALSE(MoveRunning);
        Halted = false;
    }
}

}  // namespace
}  // namespace tolvex
