#include "machine/executor/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/ComResult.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LanLink.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "config/AxisAType.h"
#include "dialogs/MessageBox.h"
#include "machine/JobLink.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/io/OwedOutputs.h"
#include "machine/OutputStates.h"
#include "machine/moves/MoveBlock.h"
#include "support/AcceptingOperator.h"
#include "unitsim/IoCommands.h"
#include "unitsim/IoSetupCommands.h"
#include "unitsim/MoveCommands.h"

namespace tolvex {
namespace {

using sim::Fault;

// A job whose second block the link gives up on: its answer lost and every
// repeat query's answer with it. The unit, asked where it stands once its
// axes rest, tells what became of the block; when it cannot be asked, the
// job ends there and says why.
class JobLinkFaultsTest : public test::JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        // As in the running program: link failures are reported.
        ComErrReport = LogComErrors = 1;
        ForgetOwedAnswers();
    }
    void TearDown() override {
        ForgetOwedAnswers();
        JobLinkTest::TearDown();
    }

    static Fault At(Fault::Kind kind, const std::string& match) { return Fault{kind, 0, {}, match}; }
    // The repeat queries of the block's send, each answer lost.
    void LoseQueryAnswers() {
        for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(At(Fault::Drop, "0>"));
    }
    std::vector<std::string> ErrLines() {
        std::vector<std::string> out;
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find("Err:") != std::string::npos) out.push_back(line);
        return out;
    }

    // The program's last block: 20 mm in X after 10 mm.
    const std::string block = MoveBlock('0', 'C', {2000, 0, 0, 0});
};

TEST_F(JobLinkFaultsTest, AGivenUpBlockIsAskedAfterAndTheJobReachesItsEnd) {
    struct Case {
        const char* name;
        Fault::Kind blockFault;  // the unit ran it (answer lost) or never had it (line lost)
    };
    const Case cases[] = {{"answer lost", Fault::Drop}, {"line lost", Fault::Lose}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandAt({});
        ForgetOwedAnswers();
        Log.SysRing().Clear();
        RunEnabled = true;
        const int ranBefore = link.sim.ExecutionCount(block);
        link.sim.Inject(At(c.blockFault, block));
        LoseQueryAnswers();
        EXPECT_TRUE(Run({"G1 X10 F600", "G1 X30"}));
        EXPECT_EQ(link.sim.ExecutionCount(block) - ranBefore, 1) << ::testing::PrintToString(Moves());
        EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 3000);
        EXPECT_TRUE(ErrLines().empty()) << ErrLines().front();
        // A failure the unit's answer mended is no failure to the operator.
        EXPECT_TRUE(op.questions.empty());
    }
}

TEST_F(JobLinkFaultsTest, AJobThatEndsEarlyNamesTheLineTheCommandAndWhatTheLinkDid) {
    test::AcceptingOperator accepting;
    OperatorScope scope(accepting);
    StandAt({});
    link.sim.Inject(At(Fault::Drop, block));
    LoseQueryAnswers();
    // Nor can the unit be asked afterwards: every answer is lost for a while.
    for (int i = 0; i < 12; ++i) link.sim.Inject(At(Fault::Drop, "0"));

    EXPECT_FALSE(Run({"G1 X10 F600", "G1 X30", "G1 X45"}));
    // It may have run; sent again, it would have run twice. The job went
    // no further.
    EXPECT_EQ(link.sim.ExecutionCount(block), 1);
    for (char letter : {'L', 'C'}) EXPECT_EQ(link.sim.ExecutionCount(MoveBlock('0', letter, {1500, 0, 0, 0})), 0);

    const std::string cause = Msg(39) + " " + Msg(425);
    std::string err;
    for (const std::string& line : ErrLines())
        if (line.find("Err:Job ended early") != std::string::npos) err = line;
    ASSERT_FALSE(err.empty()) << "no error line in the system log";
    EXPECT_NE(err.find("line 2: G1 X30"), std::string::npos) << err;
    EXPECT_NE(err.find("command " + block + ": " + cause), std::string::npos) << err;
    std::string told;
    for (const std::string& text : accepting.texts)
        if (text.find(Msg(423)) != std::string::npos) told = text;
    ASSERT_FALSE(told.empty()) << "the operator was not told";
    EXPECT_NE(told.find(Msg(423) + " 2: G1 X30"), std::string::npos) << told;
    EXPECT_NE(told.find(Msg(424) + " " + block), std::string::npos) << told;
    EXPECT_NE(told.find(cause), std::string::npos) << told;
}

// The unit stands neither where the given-up block starts nor where it
// ends (an axis stalled on the way): sent again, the block would be cut
// from the wrong place. The job ends and says so.
TEST_F(JobLinkFaultsTest, AGivenUpBlockThatEndedShortEndsTheJob) {
    test::AcceptingOperator accepting;
    OperatorScope scope(accepting);
    StandAt({});
    sim::SetObstacle(link.sim, '0', 0, 2500);
    link.sim.Inject(At(Fault::Drop, block));
    LoseQueryAnswers();

    EXPECT_FALSE(Run({"G1 X10 F600", "G1 X30", "G1 X45"}));
    sim::SetObstacle(link.sim, '0', 0, std::nullopt);
    EXPECT_EQ(link.sim.ExecutionCount(block), 1);
    std::string told;
    for (const std::string& text : accepting.texts)
        if (text.find(Msg(423)) != std::string::npos) told = text;
    EXPECT_NE(told.find(Msg(423) + " 2: G1 X30"), std::string::npos) << told;
    EXPECT_NE(told.find(Msg(427)), std::string::npos) << told;
}

// The operator presses STOP while the job's position poll finds the unit
// busy: the poll gives up on it, but the halt is the operator's. The unit
// gets its "H", the interruption dialog is offered, and the job the
// operator stopped there is not told as one the link ended early.
TEST_F(JobLinkFaultsTest, StopWhileThePositionPollFindsTheUnitBusy) {
    StandAt({});
    Log.SysRing().Clear();
    Glob.PositionInterval = 20;
    // One busy answer before the press, then every round of the poll.
    const size_t busy = 1 + static_cast<size_t>(Glob.ErrorMaxAtempts) + 1;
    bool injected = false;
    bool pressed = false;
    op.onProcessMessages = [&] {
        // Once the axes run the first line: it is the move loop's poll.
        if (!injected && sim::StateOf(link.sim, '0').counts[0] > 1000) {
            injected = true;
            for (size_t i = 0; i < busy; ++i) link.sim.Inject(At(Fault::Busy, "0P4"));
        }
        if (pressed || link.sim.Injected().empty()) return;
        pressed = true;
        HaltRequest = true;
    };
    op.Then(IntrStop, "", IntrDialogName);
    EXPECT_FALSE(Run({"G1 X100 F600", "G1 X200"}));
    ASSERT_TRUE(pressed) << "the job never polled its position";
    EXPECT_EQ(link.sim.Injected().size(), busy) << "the poll's rounds";
    EXPECT_TRUE(op.Done()) << "no interruption dialog";
    EXPECT_EQ(RanCount("0H"), 1);
    EXPECT_TRUE(JobEndedByOperator);
    EXPECT_FALSE(LinkFailure.failed) << LinkFailureText();
    EXPECT_TRUE(ErrLines().empty()) << ErrLines().front();
    link.sim.ClearFaults();
}

// Packets of 16, the unit holding 64 blocks: the job's last block, which
// goes on its own after the packet it closed, loses its answer and every
// repeat query's. It ran; the flush after it must not send it again, nor
// may the job report success: it stops there, and the program's position is
// the unit's.
TEST_F(JobLinkFaultsTest, AGivenUpBlockAfterAPacketRunsOnceAndEndsTheJob) {
    test::AcceptingOperator accepting;
    OperatorScope scope(accepting);
    sim::SetBufferCapacity(link.sim, '0', 64);
    Glob.PackEn = 1;
    Glob.PackLen = 16;
    StandAt({});
    // Blocks of 0.1, 0.2 .. 2 mm on a straight line, each text once, and
    // the last one round the corner.
    program = NcLines{};
    int steps = 0;
    for (int k = 1; k <= 20; ++k) {
        steps += 10 * k;
        program.Append("G1 X" + FormatFixed3(steps / 100.0L) + (k == 1 ? " F600" : ""));
    }
    program.Append("G1 Y1");
    const std::string last = MoveBlock('0', 'L', {0, 100, 0, 0});
    link.sim.Inject(At(Fault::Drop, last));
    LoseQueryAnswers();
    EXPECT_FALSE(RunJob(program.Head()));
    Glob.PackEn = 0;
    EXPECT_EQ(link.sim.ExecutionCount(last), 1) << ::testing::PrintToString(Moves());
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 2100);
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[1], 100);
    EXPECT_EQ(CurSteps.Y, 100) << "the program's position is not the unit's";
    bool told = false;
    for (const std::string& text : accepting.texts) told = told || text.find(Msg(423)) != std::string::npos;
    EXPECT_TRUE(told) << ::testing::PrintToString(accepting.texts);
}

// The feed start's command whose answer and every repeat query's answer
// are lost: it may have run or not, and the silence check's own question
// answers after it. The job stops there and says why; its line is not
// skipped for the next one, which never runs.
TEST_F(JobLinkFaultsTest, AFeedStartGivenUpEndsTheJobAndSkipsNoLine) {
    const auto program = {"G0 Z5", "G1 Z-2 F300", "G0 Z5", "G0 X10"};
    // Where the feed start's acceleration goes: the first "A" after the
    // rapid's block, in a clean run.
    StandAt({});
    ASSERT_TRUE(Run(program));
    int before = 0;
    bool moved = false;
    for (const std::string& line : link.sim.Received()) {
        if (line.rfind("!0L", 0) == 0 && line != "!0L0") moved = true;
        if (line.rfind("!0A", 0) == 0) {
            if (moved) break;
            ++before;
        }
    }
    ASSERT_TRUE(moved);
    test::AcceptingOperator accepting;
    OperatorScope scope(accepting);
    StandAt({});
    RunEnabled = true;
    for (int i = 0; i < before; ++i) link.sim.Inject(At(Fault::Pass, "0A"));
    link.sim.Inject(At(Fault::Drop, "0A"));
    LoseQueryAnswers();
    EXPECT_FALSE(Run(program));
    EXPECT_EQ(link.sim.Injected().size(), 1u + static_cast<size_t>(Glob.ErrorMaxAtempts) + 1u);
    // Nothing of the lines after the failed one ran.
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 0) << ::testing::PrintToString(Moves());
    std::string told;
    for (const std::string& text : accepting.texts)
        if (text.find(Msg(423)) != std::string::npos) told = text;
    EXPECT_NE(told.find(Msg(423) + " 2: G1 Z-2 F300"), std::string::npos)
        << ::testing::PrintToString(accepting.texts);
    EXPECT_FALSE(GiveUpLatched()) << "the job's end settles it";
}

// One busy answer to any command of the job's start, placed on each in
// turn: the unit took nothing and is asked again; the job runs as it runs
// without it, each command taken as often, and nothing is told.
TEST_F(JobLinkFaultsTest, ABusyAnswerAtTheStartIsAskedAgain) {
    // What the unit took, but the reads that wait for the axes (as many as
    // the time they take).
    const auto runCounts = [this] {
        StandAt({});
        RunEnabled = true;
        EXPECT_TRUE(Run({"G1 X10 F600"}));
        std::map<std::string, int> ran = link.sim.ExecutionCounts();
        ran.erase("0SR6");
        ran.erase("0P4");
        return ran;
    };
    const std::map<std::string, int> clean = runCounts();
    // The start: every line before the job's first block.
    std::vector<std::string> start;
    for (const std::string& received : link.sim.Received()) {
        const std::string line = received.substr(1);
        if (line.rfind("0L", 0) == 0 || line.rfind("0C", 0) == 0) break;
        if (std::find(start.begin(), start.end(), line) == start.end()) start.push_back(line);
    }
    ASSERT_GT(start.size(), 10u) << ::testing::PrintToString(start);
    for (const std::string& command : start) {
        SCOPED_TRACE(command);
        Log.SysRing().Clear();
        link.sim.Inject(Fault{Fault::Busy, 0, {}, command});
        const std::map<std::string, int> ran = runCounts();
        ASSERT_EQ(link.sim.Injected().size(), 1u) << "no busy answer met";
        if (command != "0P4") EXPECT_EQ(ran.at(command), clean.at(command));
        EXPECT_EQ(ran, clean);
        EXPECT_TRUE(ErrLines().empty()) << ErrLines().front();
        EXPECT_TRUE(op.questions.empty()) << op.questions.front().text;
        op.questions.clear();
    }
}

// A start that fails is an early end like any other: here Ip2 refuses its
// speed limits. The system log and the operator are told the command and
// the unit's answer; no line of the job runs.
TEST_F(JobLinkFaultsTest, AStartThatFailsNamesItsCause) {
    StandAt({});
    link.sim.Edit([](sim::UnitSim& s) {
        s.FindUnit('1')->On("VL", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
    });
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(Run({"G1 X10 F600"}));
    EXPECT_TRUE(op.Done());
    std::string err;
    for (const std::string& line : ErrLines())
        if (line.find("Err:Job ended early") != std::string::npos) err = line;
    EXPECT_NE(err.find("Err:Job ended early at line; command 1VL"), std::string::npos) << err;
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[1].text.rfind(Msg(423) + "\r\n" + Msg(424) + " 1VL", 0), 0u) << op.questions[1].text;
    EXPECT_TRUE(Moves().empty());
    link.sim.Edit([](sim::UnitSim& s) { sim::AddVelocityLimitCommand(*s.FindUnit('1')); });
}

// The unit runs a slow job (2 mm/s) out of its 16-block buffer; the last
// block's answer and its repeat queries are lost. The unit still runs the
// blocks before it for longer than any stop takes to settle: while it says
// its axes move and they get somewhere, the program waits for them, then
// sees the block ran, and the job ends as it should.
TEST_F(JobLinkFaultsTest, TheFateOfAGivenUpBlockWaitsForASlowUnitToRunOut) {
    StandAt({});
    const std::string last = MoveBlock('0', 'C', {2000, 0, 0, 0});
    link.sim.Inject(At(Fault::Drop, last));
    LoseQueryAnswers();
    EXPECT_TRUE(Run({"F2", "G1 X10", "G1 X25", "G1 X45"}));
    EXPECT_EQ(link.sim.ExecutionCount(last), 1) << ::testing::PrintToString(Moves());
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 4500);
    EXPECT_EQ(RanCount("0H"), 0);
    EXPECT_TRUE(ErrLines().empty()) << ErrLines().front();
    EXPECT_TRUE(op.questions.empty());
}

// A unit that keeps saying its axes move while their counters stand still
// gets nowhere: the fate wait halts it and gives up, the job ends, and the
// axes that could not be seen to stand are told. Nothing waits for ever.
TEST_F(JobLinkFaultsTest, AUnitThatSaysItMovesButGetsNowhereIsGivenUp) {
    StandAt({});
    Before("C", [this](sim::Unit& u, const std::string& args) {
        if ("0C" + args == block) u.io.sr6 |= 0x40;
    });
    link.sim.Inject(At(Fault::Drop, block));
    LoseQueryAnswers();
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(Run({"G1 X10 F600", "G1 X30", "G1 X45"}));
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(link.sim.ExecutionCount(block), 1);
    EXPECT_GE(RanCount("0H"), 1);
    ASSERT_EQ(op.questions.size(), 2u);
    const std::string& told = op.questions[1].text;
    EXPECT_EQ(told.rfind(Msg(423) + " 2: G1 X30", 0), 0u) << told;
    EXPECT_NE(told.find(Msg(425)), std::string::npos) << told;
    EXPECT_NE(told.find(Msg(447)), std::string::npos) << told;
    EXPECT_TRUE(Logged("Err:Job end, axes not seen to stand"));
    link.sim.Edit([](sim::UnitSim& s) { s.Main().io.sr6 = 0; });
}

// A job that ends early while the unit still runs what it holds (here it
// refuses the last block of a slow job while two run): the axes are halted
// and seen to stand before the coolant goes off and before the operator is
// told. A unit that does not take the halt leaves axes that could not be
// seen to stand: that is told too.
TEST_F(JobLinkFaultsTest, AnEarlyEndHaltsTheAxesBeforeTheOutputsGoOff) {
    struct Case {
        const char* name;
        bool haltTaken;
    } cases[] = {{"halt taken", true}, {"halt refused", false}};
    const std::string last = MoveBlock('0', 'C', {2000, 0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIp1();
        sim::SetBufferCapacity(link.sim, '0', 16);
        StandAt({});
        RunEnabled = true;
        link.sim.Edit([&](sim::UnitSim& s) {
            sim::Unit& u = s.Main();
            size_t length = 0;
            const sim::Command block = *u.Find("C", length);
            u.On("C", [block, last](sim::Unit& unit, const std::string& args) {
                if ("0C" + args == last) return sim::Reply::Error(5);
                return block(unit, args);
            });
            if (!c.haltTaken) u.On("H", [](sim::Unit&, const std::string&) { return sim::Reply::Error(6); });
        });
        bool movingAtOff = false;
        Before("O0,", [&](sim::Unit& u, const std::string& args) {
            if (args == "FF") movingAtOff = movingAtOff || !u.moves.buffer.empty();
        });
        bool movingWhenTold = false;
        std::string told;
        op.onAsk = [&](const Question& q) {
            if (q.text.rfind(Msg(423), 0) != 0) return;
            told = q.text;
            movingWhenTold = !sim::MovesOf(link.sim, '0').buffer.empty();
        };
        // The refusal's own report, then the early end.
        op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
        EXPECT_FALSE(Run({"M8", "F2", "G1 X10", "G1 X25", "G1 X45"}));
        op.onAsk = nullptr;
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(RanCount("0O0,FF"), 1) << "the coolant stayed on";
        EXPECT_EQ(movingAtOff, !c.haltTaken) << "the coolant went off while the axes moved";
        EXPECT_EQ(movingWhenTold, !c.haltTaken) << "told while the axes moved";
        EXPECT_EQ(told.rfind(Msg(423) + " 5: G1 X45", 0), 0u) << told;
        EXPECT_EQ(told.find(Msg(447)) != std::string::npos, !c.haltTaken) << told;
        EXPECT_EQ(Logged("Err:Job end, axes not seen to stand"), !c.haltTaken);
        if (c.haltTaken) {
            EXPECT_EQ(RanCount("0H"), 1);
            EXPECT_LT(sim::StateOf(link.sim, '0').counts[0], 2500) << "the unit ran on to its last block";
            EXPECT_TRUE(sim::MovesOf(link.sim, '0').held.empty()) << "what the halt held stays for the next start";
        }
    }
}

// A turn of the knife alone whose line is lost on the way, with every
// repeat query's answer: the unit never turned. Asked where it stands (its
// A too), the program sends the turn again; the knife cuts on its heading.
TEST_F(JobLinkFaultsTest, ALostTurnOfTheKnifeIsAskedAfter) {
    Glob.AxisAType = AxisAKnife;
    Glob.MaxTangAngle = 30;
    StandAt({});
    const std::string turn = MoveBlock('0', 'L', {0, 0, 0, 900});
    link.sim.Inject(At(Fault::Lose, turn));
    LoseQueryAnswers();
    EXPECT_TRUE(Run({"G1 X10.0 F600", "G1 Y10.0"}));
    EXPECT_EQ(link.sim.ExecutionCount(turn), 1) << ::testing::PrintToString(Moves());
    EXPECT_EQ(sim::StateOf(link.sim, '0').counts[3], 900) << "the knife is off its heading";
    EXPECT_TRUE(op.questions.empty());
    Glob.AxisAType = AxisAOwn;
}

// A dwell whose input read the link gives up on ends at once: the job
// stops there with the link's failure told once and its early end naming
// the read, and nothing after the dwell runs.
TEST_F(JobLinkFaultsTest, ADwellOnADeadLinkEndsTheJobOnce) {
    StandAt({});
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("I1", [](sim::Unit&, const std::string&) { return sim::Reply::None(); });
    });
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(Run({"G1 X10 F600", "G4 X3", "G1 X20"}));
    EXPECT_TRUE(op.Done());
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].text.rfind(Msg(31) + Msg(39), 0), 0u) << op.questions[0].text;
    EXPECT_EQ(op.questions[1].text.rfind(Msg(423) + " 2: G4 X3\r\n" + Msg(424) + " 0I1\r\n", 0), 0u)
        << op.questions[1].text;
    EXPECT_EQ(Sent("!0I1"), 1);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"0L1000"}));
    link.sim.Edit([](sim::UnitSim& s) { sim::AddInterpolatorIoCommands(s.Main()); });
}

// The unit goes silent in the middle of the job with the connection still
// open (switched off behind a port that stays open): the first send it
// leaves unanswered is asked about once more; no answer again is a lost
// link. The operator reads that one failure and the early end, not a box
// for every send of the job's end that meets the silence.
TEST_F(JobLinkFaultsTest, AUnitGoneSilentInAJobIsOneFailureAndOneEarlyEnd) {
    test::AcceptingOperator accepting;
    OperatorScope scope(accepting);
    StandAt({});
    link.sim.Inject(At(Fault::Lose, block));
    for (int i = 0; i < 3000; ++i) link.sim.Inject(Fault{Fault::Lose});

    EXPECT_FALSE(Run({"G1 X10 F600", "G1 X30", "G1 X45"}));
    link.sim.ClearFaults();
    int failures = 0;
    int earlyEnds = 0;
    for (const std::string& text : accepting.texts) {
        failures += text.find(Msg(39)) != std::string::npos && text.find(Msg(423)) == std::string::npos;
        earlyEnds += text.find(Msg(423)) != std::string::npos;
    }
    EXPECT_EQ(failures, 1) << ::testing::PrintToString(Log.SysRing().InOrder());
    EXPECT_EQ(earlyEnds, 1) << ::testing::PrintToString(accepting.texts);
    EXPECT_EQ(accepting.texts.size(), 2u) << ::testing::PrintToString(accepting.texts);
    EXPECT_TRUE(LinkLost) << ::testing::PrintToString(ErrLines());
    EXPECT_TRUE(Logged("Err:Link lost (no answer)"));
    LinkLost = false;
    LinkOpen = true;
}

// The unit goes silent in a job with the coolant on: the switch-off at the
// job's end never reaches it, and the coolant stays on there. The operator
// is told which output was left on, and it goes off at the next contact with
// the unit (the idle program's input pass), not later.
TEST_F(JobLinkFaultsTest, AnOutputLeftOnByALostLinkIsToldAndSwitchedOffAtTheNextContact) {
    test::AcceptingOperator accepting;
    OperatorScope scope(accepting);
    StandAt({});
    link.sim.Inject(At(Fault::Lose, block));
    for (int i = 0; i < 3000; ++i) link.sim.Inject(Fault{Fault::Lose});

    EXPECT_FALSE(Run({"M8", "G1 X10 F600", "G1 X30", "G1 X45"}));
    link.sim.ClearFaults();
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFB) << "the coolant was switched off after all";
    // Told in the early end's box: one failure, one box.
    int leftOn = 0;
    for (const std::string& text : accepting.texts)
        if (text.find(Msg(572)) != std::string::npos) {
            ++leftOn;
            EXPECT_NE(text.find(Msg(575)), std::string::npos) << text;
            EXPECT_NE(text.find(Msg(423)), std::string::npos) << text;
        }
    EXPECT_EQ(leftOn, 1) << ::testing::PrintToString(accepting.texts);
    EXPECT_TRUE(Logged("Err:Outputs left on: " + Msg(575)));

    // The unit answers again: the connection made anew, as the supervision
    // restores a lost link.
    ASSERT_TRUE(LinkLost);
    ASSERT_TRUE(LanOpen(Glob.LanNameIP, Glob.LanPort));
    LinkLost = false;
    LinkOpen = true;
    EXPECT_TRUE(SwitchOffOwedOutputs());
    EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFF);
    EXPECT_EQ(OutputStates.CoolantOn[0], 0);
    EXPECT_EQ(OwedOffIp1, 0);
    // Nothing more to switch off at the contacts after it.
    link.sim.ClearLog();
    EXPECT_TRUE(SwitchOffOwedOutputs());
    EXPECT_TRUE(link.sim.Received().empty());
}

}  // namespace
}  // namespace tolvex
