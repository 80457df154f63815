// A whole job interrupted by an input during a feed line, the operator
// answering the interruption dialog: the executor, the interrupt handler and
// the unit working together over the real transport.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "base/MsgTable.h"
#include "comm/link/LinkState.h"
#include "dialogs/MessageBox.h"
#include "machine/IntrSettings.h"
#include "machine/JobLink.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/executor/JobRun.h"
#include "machine/OutputStates.h"
#include "machine/ProgramState.h"
#include "unitsim/EepromValueCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"
#include "machine/io/UnitCapabilities.h"
#include "machine/sequences/UnitSetUp.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;
using test::Arr;

// The router of the job tests cutting at Z -10 mm with coolant, with the
// interrupt settings of the interrupt handler's tests.
class JobRunInterruptTest : public test::JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        // One block at a time: the executor is still in the line that the
        // unit runs, so the interrupt reaches it there.
        sim::SetBufferCapacity(link.sim, '0', 1);
        sim::SetStopRamp(link.sim, '0', 40);
        test::UseRouterInterrupts();
        StandAt({0, 0, -2000, 0});
    }
    void TearDown() override {
        Glob.RefBodGlob = {};
        JobLinkTest::TearDown();
    }

    // The program: coolant on, a long feed line (5 s at the default feed)
    // with a sharp corner after it, a second feed line, coolant off.
    bool RunInterruptedJob() {
        // Input 3 goes high one second into the first line.
        sim::PlanInputs(link.sim, '0', 0x0008, 1000);
        // The operator's dialog lets the input go back to rest.
        op.onProcessMessages = [this] { sim::SetInputs(link.sim, '0', 0); };
        return Run({"M8", "G1 X100.0", "G1 X100.0 Y50.0", "M9"});
    }
    // How often the unit ran each block that moves the axes.
    std::map<std::string, int> BlockCounts() {
        std::map<std::string, int> counts;
        for (const auto& [text, n] : link.sim.ExecutionCounts())
            if ((text[1] == 'L' || text[1] == 'C') && text != "0L0") counts[text] = n;
        return counts;
    }
    // The items each interruption dialog offered.
    std::vector<Strings> DialogItems() {
        std::vector<Strings> items;
        for (const Question& q : op.questions)
            if (q.dialog == IntrDialogName) items.push_back(q.items);
        return items;
    }
    // The items of the one interruption dialog the run asked.
    Strings TheDialogItems() {
        const std::vector<Strings> all = DialogItems();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? Strings{} : all[0];
    }
    static bool Offers(const Strings& items, const char* item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    // Once the unit raised its interrupt, the next command with this key and
    // arguments (after `skip` of them) gets `status` (1 busy, 5 refused) for
    // an answer, `times` times, and does nothing then.
    void AnswerWhenInterrupted(const char* key, const std::string& args, int status, int times = 1, int skip = 0) {
        auto armed = std::make_shared<bool>(false);
        auto left = std::make_shared<int>(times);
        auto passed = std::make_shared<int>(skip);
        Before("B", [armed](sim::Unit& u, const std::string&) { *armed = *armed || u.interruptPending; });
        link.sim.Edit([&](sim::UnitSim& s) {
            sim::Unit& u = s.Main();
            size_t length = 0;
            const sim::Command* found = u.Find(key, length);
            ASSERT_TRUE(found && length == std::strlen(key)) << key;
            u.On(key, [armed, left, passed, args, status, command = *found](sim::Unit& unit, const std::string& a) {
                *armed = *armed || unit.interruptPending;
                if (*armed && (args.empty() || a == args) && (*passed)-- > 0) return command(unit, a);
                if (*armed && *left > 0 && (args.empty() || a == args)) {
                    --*left;
                    return sim::Reply{status, {}, false};
                }
                return command(unit, a);
            });
        });
    }
    // The unit is switched off and on while the interruption dialog stands,
    // then the operator continues. Continue is refused for good: nothing is
    // switched on, nothing moves, no "G" resumes what the unit no longer
    // holds; the job ends with the cause in its one box, the machine is no
    // longer homed and waits to be set up again and homed.
    void ExpectAResetInTheDialogEndsTheJob(int choice = IntrContinue) {
        MachineHomed = true;
        size_t blocksAtDialog = 0;
        op.onAsk = [&](const Question& q) {
            if (q.dialog != IntrDialogName) return;
            link.sim.Edit([](sim::UnitSim& s) { sim::PowerCycle(s.Main()); });
            blocksAtDialog = Blocks().size();
            link.sim.ClearLog();
        };
        op.Then(choice, "", IntrDialogName).Then(MrOk, "", MsgDialogName);
        EXPECT_FALSE(RunInterruptedJob());
        EXPECT_TRUE(op.Done());
        ASSERT_EQ(op.questions.size(), 2u);
        EXPECT_NE(op.questions[1].text.find(Msg(539)), std::string::npos) << op.questions[1].text;
        EXPECT_EQ(Blocks().size(), blocksAtDialog);
        EXPECT_EQ(Arr(SimPosition()), Arr(AxisSteps4{}));
        // The unit counts from 0 again: the program's position is what it
        // reports, not where the job stopped.
        EXPECT_EQ(Arr(CurSteps), Arr(SimPosition()));
        EXPECT_EQ(Arr(DestSteps), Arr(SimPosition()));
        EXPECT_EQ(Arr(LastReadSteps), Arr(SimPosition()));
        EXPECT_EQ(link.sim.ExecutionCount("0G"), 0);
        EXPECT_EQ(UnitOutputs(), 0xFF);
        for (const std::string& line : Ran()) EXPECT_NE(line.rfind("0MU", 0), 0u) << line;
        EXPECT_FALSE(MachineHomed);
        EXPECT_FALSE(UnitSetUpOk);
        EXPECT_TRUE(test::LoggedWith("refused (unit reset"));
        UnitSetUpOk = true;
    }
    uint8_t UnitOutputs() {
        uint8_t out = 0;
        link.sim.Edit([&](sim::UnitSim& s) { out = s.Main().io.outputs; });
        return out;
    }
};

// Continue: the job ends at the program's last point, the interrupted line
// is finished by the unit and no block runs twice.
// A job's start makes it continuable again, whatever a new global Z of an
// earlier job left; the unit's capability offers New global Z in the line.
TEST_F(JobRunInterruptTest, ContinueEndsAtTheLastPointWithEveryBlockOnce) {
    JobContinuable = false;
    UnitFeatures.NewGlobZAvailable = 1;
    op.Then(IntrContinue, "", IntrDialogName);
    ASSERT_TRUE(RunInterruptedJob());
    EXPECT_TRUE(op.Done());
    const Strings items = TheDialogItems();
    EXPECT_TRUE(Offers(items, "LabCont"));
    EXPECT_TRUE(Offers(items, "LabNewGlobZ"));
    // The handler had the line's end point to give back.
    EXPECT_EQ(Arr(LineTargetSteps), Arr(AxisSteps4{10000, 5000, -2000, 0}));
    EXPECT_FALSE(Halted);
    EXPECT_EQ(Arr(SimPosition()), Arr(AxisSteps4{10000, 5000, -2000, 0}));
    for (const auto& [block, n] : BlockCounts()) EXPECT_EQ(n, 1) << block;
    // The interrupt came in the first line: the lift ran before the second.
    const Strings ran = Ran();
    const auto lift = std::find(ran.begin(), ran.end(), "0K");
    ASSERT_NE(lift, ran.end());
    EXPECT_LT(lift - ran.begin(), std::find(ran.begin(), ran.end(), "0L0,5000") - ran.begin());
    EXPECT_EQ(link.sim.ExecutionCount("0L10000"), 1);
    // The unit resumes with the block-end speed the line had sent before its
    // sharp corner.
    const auto resume = std::find(ran.begin(), ran.end(), "0G");
    ASSERT_NE(resume, ran.end());
    const auto blockEnd = std::find_if(std::make_reverse_iterator(resume), ran.rend(),
                                       [](const std::string& l) { return l.rfind("0B", 0) == 0; });
    ASSERT_NE(blockEnd, ran.rend());
    EXPECT_EQ(*blockEnd, "0B100");
    EXPECT_EQ(link.sim.ExecutionCount("0L0,5000"), 1);
    EXPECT_EQ(RanOf({"0M"}).back(), "0MD");
    EXPECT_EQ(IntrDepth, 0);
}

// Stop: the job ends as stopped, the unit's sequence closed with "MD" and
// every output off.
TEST_F(JobRunInterruptTest, StopEndsTheJobWithTheOutputsOff) {
    op.Then(IntrStop, "", IntrDialogName);
    EXPECT_FALSE(RunInterruptedJob());
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(RanOf({"0M"}).back(), "0MD");
    EXPECT_EQ(OutputStates.CoolantOn[0], 0);
    EXPECT_EQ(UnitOutputs(), 0xFF);
    EXPECT_LT(SimPosition().X, 10000);
    EXPECT_EQ(link.sim.ExecutionCount("0L0,5000"), 0);
    for (const auto& [block, n] : BlockCounts()) EXPECT_EQ(n, 1) << block;
    EXPECT_EQ(IntrDepth, 0);
}

// An input that stops the end's slow park move is served even though the
// unit took the closing null block at once and the crawling axis answered
// the same position twice: the operator continues and the run ends parked.
TEST_F(JobRunInterruptTest, AnInterruptOfTheEndsParkMoveIsServed) {
    sim::SetBufferCapacity(link.sim, '0', 16);
    StandAt({0, 0, 0, 0});
    Glob.RVymenaNastroje.UsePark.X = 1;
    Glob.RVymenaNastroje.Park.X = 0.05L;
    // Two steps a second: the five steps take 2.5 s.
    Glob.DefaultRychloposuv = 0.02L;
    // Input 3 goes high one second after the override reset that starts the park.
    bool planned = false;
    Before("XM", [&planned](sim::Unit& u, const std::string&) {
        if (!planned) u.io.plannedInputs.push_back({u.moves.clockMs + 1000, 0x0008});
        planned = true;
    });
    op.onProcessMessages = [this] { sim::SetInputs(link.sim, '0', 0); };
    op.Then(IntrContinue, "", IntrDialogName);
    ASSERT_TRUE(Run({"M8"}));
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(DialogItems().size(), 1u);
    EXPECT_EQ(Arr(SimPosition()), Arr(AxisSteps4{5, 0, 0, 0}));
    EXPECT_EQ(IntrDepth, 0);
}

// Input 3 goes high just as the program reads the parked position, after
// the park move has run and the null block after it was taken: the run
// serves that interrupt too before it ends, still at the park.
TEST_F(JobRunInterruptTest, AnInterruptAtTheParkedPositionIsServed) {
    sim::SetBufferCapacity(link.sim, '0', 16);
    StandAt({0, 0, 0, 0});
    Glob.RVymenaNastroje.UsePark.X = 1;
    Glob.RVymenaNastroje.Park.X = 5;
    enum { Parking, Ran, Flushed, Raised } state = Parking;
    Before("SR6", [&state](sim::Unit& u, const std::string&) {
        if (state == Parking && u.moves.buffer.empty()) state = Ran;
    });
    Before("L", [&state](sim::Unit&, const std::string& args) {
        if (state == Ran && args == "0") state = Flushed;
    });
    Before("P4", [&state](sim::Unit& u, const std::string&) {
        if (state != Flushed) return;
        state = Raised;
        sim::ApplyInputs(u, 0x0008);
    });
    op.onProcessMessages = [this] { sim::SetInputs(link.sim, '0', 0); };
    op.Then(IntrContinue, "", IntrDialogName);
    ASSERT_TRUE(Run({"M8"}));
    EXPECT_EQ(state, Raised);
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(DialogItems().size(), 1u);
    EXPECT_EQ(Arr(SimPosition()), Arr(AxisSteps4{500, 0, 0, 0}));
    EXPECT_EQ(IntrDepth, 0);
}

// An interrupt that comes while the unit keeps a work move's "V" waiting
// ends the wait; after Continue the line sends its "V" again and its block
// still runs, once.
TEST_F(JobRunInterruptTest, InterruptDuringAWorkMovesSpeedRepeatsTheStep) {
    int speeds = 0;
    link.sim.Edit([&speeds](sim::UnitSim& s) {
        s.Main().On("V", [&speeds](sim::Unit& u, const std::string& args) {
            // The job's start, the first line, then the second line's speed.
            if (++speeds == 3) {
                sim::ApplyInputs(u, 0x0008);
                return sim::Reply{1, {}, false};
            }
            u.moves.speed = std::stoll(args);
            return sim::Reply::Ok();
        });
    });
    op.onProcessMessages = [this] { sim::SetInputs(link.sim, '0', 0); };
    op.Then(IntrContinue, "", IntrDialogName);
    ASSERT_TRUE(Run({"G1 X10.0", "G1 X10.0 Y50.0"}));
    EXPECT_TRUE(op.Done());
    EXPECT_GT(speeds, 4);
    EXPECT_EQ(Arr(SimPosition()), Arr(AxisSteps4{1000, 5000, -2000, 0}));
    EXPECT_EQ(link.sim.ExecutionCount("0L1000"), 1);
    EXPECT_EQ(link.sim.ExecutionCount("0L0,5000"), 1);
    // The line itself goes on after the unit resumed, its speed first.
    const Strings ran = RanOf({"0G", "0V", "0L"});
    const auto resume = std::find(ran.begin(), ran.end(), "0G");
    ASSERT_GE(ran.end() - resume, 3);
    EXPECT_EQ(Strings(resume + 1, resume + 3), (Strings{"0V2000", "0L0,5000"}));
}

// The commands of making the machine safe and of the lift, each as the
// unit receives it: "B100", the coolant's "O0,FF", "XM100", "K", the lift's
// masks "SW0,00" and "SW1,00", and its speed.
struct SafeStep {
    const char* key;
    const char* args;
    const char* sent;  // as the job's early end names it; empty: not checked
};
constexpr SafeStep kSafeSteps[] = {{"B", "100", "0B100"},    {"O0,", "", "0O0,FF"},     {"XM", "100", "0XM100"},
                                   {"K", "", "0K"},          {"SW", "0,00", "0SW0,00"}, {"SW", "1,00", "0SW1,00"},
                                   {"V", "", "0V10000"}};

// A command the unit answers busy once since its interrupt, after `skip` of
// the same.
struct BusyStep {
    SafeStep step;
    int skip;
};

// Every step of making the machine safe and of the lift, the reads of the
// cause ("SR4", "SR5"), and Continue's way back (its motion sequence's "MU",
// the override put back for the return's feed: the second "XM100", and the
// block end: the second "B100"), answered busy once, is asked again: the
// unit runs it as often as without the busy answer, the dialog comes, and
// Continue ends the job at its last point with every block once and the
// coolant back on.
TEST_F(JobRunInterruptTest, ABusyAnswerWhileMakingSafeLiftingOrGoingBackIsAskedAgain) {
    std::vector<BusyStep> steps;
    for (const SafeStep& c : kSafeSteps) steps.push_back({c, 0});
    steps.insert(steps.end(), {BusyStep{{"SR4", "", "0SR4"}, 0}, BusyStep{{"SR5", "", "0SR5"}, 0},
                               BusyStep{{"MU", "", "0MU"}, 0}, BusyStep{{"XM", "100", "0XM100"}, 1},
                               BusyStep{{"B", "100", "0B100"}, 1}});
    op.Then(IntrContinue, "", IntrDialogName);
    ASSERT_TRUE(RunInterruptedJob());
    std::map<std::string, int> clean;
    for (const BusyStep& b : steps) clean[b.step.sent] = link.sim.ExecutionCount(b.step.sent);
    for (const BusyStep& b : steps) {
        const SafeStep& c = b.step;
        SCOPED_TRACE(c.sent);
        link.sim.ClearLog();
        ResetIp1();
        RunEnabled = true;
        StandAt({0, 0, -2000, 0});
        op.questions.clear();
        AnswerWhenInterrupted(c.key, c.args, 1, 1, b.skip);
        op.Then(IntrContinue, "", IntrDialogName);
        EXPECT_TRUE(RunInterruptedJob());
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(DialogItems().size(), 1u);
        EXPECT_FALSE(Halted);
        EXPECT_EQ(Arr(SimPosition()), Arr(AxisSteps4{10000, 5000, -2000, 0}));
        for (const auto& [block, n] : BlockCounts()) EXPECT_EQ(n, 1) << block;
        EXPECT_EQ(link.sim.ExecutionCount("0O0,FB"), 2) << "the coolant back on";
        EXPECT_EQ(link.sim.ExecutionCount("0K"), 1) << "lifted";
        EXPECT_EQ(link.sim.ExecutionCount(c.sent), clean[c.sent]);
        EXPECT_EQ(IntrDepth, 0);
        Halted = HaltRequest = false;
    }
}

// A step of making the machine safe or of the lift that the unit refuses
// ends the job as halted: no dialog, nothing more of the job runs, every
// output off, the step logged and the job's early end naming it.
TEST_F(JobRunInterruptTest, ARefusedStepWhileMakingSafeOrLiftingHalts) {
    for (const SafeStep& c : kSafeSteps) {
        SCOPED_TRACE(c.sent);
        ResetIp1();
        RunEnabled = true;
        StandAt({0, 0, -2000, 0});
        op.questions.clear();
        AnswerWhenInterrupted(c.key, c.args, 5);
        op.Then(MrOk, {}, MsgDialogName);
        EXPECT_FALSE(RunInterruptedJob());
        EXPECT_TRUE(op.Done());
        EXPECT_TRUE(DialogItems().empty());
        EXPECT_EQ(link.sim.ExecutionCount("0L0,5000"), 0);
        EXPECT_EQ(link.sim.ExecutionCount("0G"), 0);
        EXPECT_EQ(UnitOutputs(), 0xFF);
        EXPECT_EQ(OutputStates.CoolantOn[0], 0);
        const std::vector<std::string> told = op.TextsOf(MsgDialogName);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(std::string("\r\n") + Msg(424) + " " + c.sent + "\r\n"), std::string::npos) << told[0];
        EXPECT_TRUE(Logged(c.key[0] == 'O' ? "Err:Intr Coolant off FAILED" : std::string("Err:Intr ") + c.sent + " FAILED"));
        Halted = HaltRequest = false;
    }
}

// The tool stand-in whose cyclic check, which the program's end runs before
// it parks, notes whether the interruption dialog would offer a new Z.
class NotingTools : public StandInTools {
public:
    bool CycleToolCheck() override {
        newGlobZ.push_back(UnitFeatures.NewGlobZAvailable);
        return StandInTools::CycleToolCheck();
    }
    std::vector<uint8_t> newGlobZ;
};

// Continue's way back after the lift, one of its commands lost with every
// repeat query's as the running program reports failures (its motion
// sequence's "MU", its input masks, the override put back for its feed):
// whether the unit took it is unknown.
// The job ends on it: the dialog does not come again, nothing more moves and
// no "G" resumes the stopped line, every output is off, and the operator
// reads the link's failure and the job's end naming the command, not that
// the machine stands elsewhere than where it stopped (it does not).
TEST_F(JobRunInterruptTest, AWayBackGivenUpEndsTheJobWithItsCause) {
    op.Then(IntrContinue, "", IntrDialogName);
    ASSERT_TRUE(RunInterruptedJob());
    // The way back as the clean run sent it: its "MU" (the job's own
    // opened the run).
    const Strings clean = Ran();
    const auto wayBack = std::find(std::find(clean.begin(), clean.end(), "0MU") + 1, clean.end(), "0MU");
    ASSERT_NE(wayBack, clean.end());
    // Its input masks before its first block, and the override put back
    // for its feed once Z is on its way down.
    const auto masks = std::find(wayBack, clean.end(), "0SW0,08");
    const auto override = std::find(wayBack, clean.end(), "0XM100");
    ASSERT_NE(masks, clean.end());
    ASSERT_NE(override, clean.end());
    for (const auto& at : {wayBack, masks, override}) {
        const std::string lost = *at;
        SCOPED_TRACE(lost);
        link.sim.ClearLog();
        ResetIp1();
        RunEnabled = true;
        StandAt({0, 0, -2000, 0});
        op.questions.clear();
        for (auto it = clean.begin(); it != at; ++it)
            if (it->rfind(lost, 0) == 0) link.sim.Inject(sim::Fault{sim::Fault::Pass, 0, {}, lost});
        link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, lost});
        for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
        ComErrReport = 1;
        op.Then(IntrContinue, "", IntrDialogName).Then(MrOk, "", MsgDialogName).Then(MrOk, "", MsgDialogName);
        EXPECT_FALSE(RunInterruptedJob());
        ComErrReport = 0;
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(DialogItems().size(), 1u);
        EXPECT_EQ(link.sim.ExecutionCount("0G"), 0);
        EXPECT_EQ(link.sim.ExecutionCount("0L0,5000"), 0);
        for (const auto& [block, n] : BlockCounts()) EXPECT_LE(n, 1) << block;
        EXPECT_EQ(UnitOutputs(), 0xFF);
        const std::vector<std::string> told = op.TextsOf(MsgDialogName);
        for (const std::string& t : told) EXPECT_EQ(t.find(Msg(413)), std::string::npos) << t;
        ASSERT_FALSE(told.empty());
        EXPECT_NE(told.back().find(Msg(424) + " " + lost + "\r\n"), std::string::npos) << told.back();
        EXPECT_FALSE(GiveUpLatched());
        EXPECT_EQ(IntrDepth, 0);
        link.sim.ClearFaults();
        Halted = HaltRequest = false;
    }
}

// While the program ends and parks no new global Z is offered; the unit's
// capability is back after the run.
TEST_F(JobRunInterruptTest, NoNewGlobalZWhileTheProgramEnds) {
    NotingTools noting;
    ToolQueriesScope scope{noting};
    UnitFeatures.NewGlobZAvailable = 1;
    ASSERT_TRUE(Run({"G1 X10.0"}));
    EXPECT_EQ(noting.newGlobZ, std::vector<uint8_t>{0});
    EXPECT_EQ(UnitFeatures.NewGlobZAvailable, 1);
}

TEST_F(JobRunInterruptTest, AUnitResetInTheDialogEndsTheJobAfterTheLift) { ExpectAResetInTheDialogEndsTheJob(); }

TEST_F(JobRunInterruptTest, AUnitResetInTheDialogEndsTheJobWithoutTheLift) {
    Glob.OnIntrUp = 0;
    ExpectAResetInTheDialogEndsTheJob();
}

// Stop, Park or Reference chosen on a unit reset while the dialog stood
// open: nothing of the job is left in the unit to drop, and a park or a
// homing from its counters would start from where the machine is not. The
// job ends with the reset as its cause, the program takes the unit's
// counters as its position, and homing is asked for once the unit is set
// up again.
TEST_F(JobRunInterruptTest, AUnitResetInTheDialogEndsTheJobWhateverTheChoice) {
    const std::pair<const char*, int> choices[] = {{"Stop", IntrStop}, {"Park", IntrPark}, {"Reference", IntrReference}};
    for (const auto& [name, choice] : choices) {
        SCOPED_TRACE(name);
        ResetIp1();
        RunEnabled = true;
        StandAt({0, 0, -2000, 0});
        op.questions.clear();
        UnitSetUpOk = true;
        ExpectAResetInTheDialogEndsTheJob(choice);
        EXPECT_TRUE(test::LoggedWith(std::string("Err:IntrDg ") + (choice == IntrReference ? "Ref" : name) +
                                     " refused (unit reset"));
        Halted = HaltRequest = false;
    }
}

}  // namespace
}  // namespace tolvex

namespace tolvex {
namespace {

// HALT pressed while the executor starts a feed line after a rapid move,
// with the unit still running the rapid move it took (it holds 16 blocks):
// no move loop sees the request, the feed start serves it. The unit is
// halted before the handler switches the spindle off, so no axis moves with
// the spindle stopped, the dialog names the halt as its cause, and Continue
// brings the job to the end it has without the halt.
class HaltAtFeedStartTest : public test::JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        sim::SetStopRamp(link.sim, '0', 40);
        test::UseRouterInterrupts();
        Glob.RefBodGlob = {};
        StandAt({0, 0, 0, 0});
    }
    void TearDown() override {
        Glob.RefBodGlob = {};
        JobLinkTest::TearDown();
    }
};

TEST_F(HaltAtFeedStartTest, TheUnitIsHaltedBeforeTheSpindleGoesOff) {
    bool rapidTaken = false;
    bool halted = false;
    bool offWhileMoving = false;
    Before("L", [&](sim::Unit& u, const std::string& args) {
        if (args == "3000") rapidTaken = true;
        // The feed start's flush, taken while the rapid move still runs.
        if (rapidTaken && !halted && args == "0" && !u.moves.buffer.empty()) halted = HaltRequest = true;
    });
    Before("O0,", [&](sim::Unit& u, const std::string& args) {
        const bool spindleOff = (std::stoi(args, nullptr, 16) & 0x01) != 0;
        if (halted && spindleOff && (!u.moves.buffer.empty() || u.moves.stopping)) offWhileMoving = true;
    });
    op.Then(IntrContinue, {}, IntrDialogName);
    EXPECT_TRUE(Run({"M3 S1000", "G0 X30", "G1 Z-2 F600", "G1 X40", "G0 Z0", "M5"}));
    EXPECT_TRUE(op.Done());
    ASSERT_TRUE(halted);
    EXPECT_FALSE(offWhileMoving) << "the spindle went off while the axes still moved";
    EXPECT_GE(link.sim.ExecutionCount("0H"), 1);
    // The halt is the cause the handler reads, not an empty one.
    EXPECT_TRUE(test::LoggedWith("Sys:Intr cause SW"));
    EXPECT_FALSE(test::LoggedWith("Sys:Intr cause:"));
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts, (std::array<int64_t, 4>{4000, 0, 0, 0}));
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFF);
}

}  // namespace
}  // namespace tolvex
