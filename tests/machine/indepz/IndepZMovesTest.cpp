#include "machine/indepz/IndepZMoves.h"

#include <algorithm>

#include "machine/MachineLink.h"
#include "comm/link/ComSlots.h"
#include "comm/link/CommandExchange.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/SettleTime.h"
#include "support/TempProgDir.h"
#include "unitsim/IndepZCommands.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/SimServer.h"

namespace tolvex::test {
namespace {

// The independent Z unit at '4' on the main link, 400 steps per mm.
class IndepZMovesTest : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        link.sim.Edit([](sim::UnitSim& s) { sim::AddIndepZCommands(*s.FindUnit('4')); });
        Glob.IndepZPosAdr = '4';
        Glob.IndepZKrNaMm = 400;
        ClearMoves();
        link.sim.ClearLog();
    }
    void TearDown() override {
        ClearMoves();
        MachineLinkTest::TearDown();
    }
    static void ClearMoves() {
        IndepZDestSteps = IndepZCurSteps = 0;
        LastBValue = 0;
        MoveStopped = HaltRequest = false;
    }
    static int64_t UnitCount(sim::UnitSim& s) { return sim::StateOf(s, '4').counts[2]; }

    // Lines the unit received that start with this text.
    static int Starting(sim::UnitSim& s, const std::string& prefix) {
        int n = 0;
        for (const std::string& r : s.Received()) n += r.rfind(prefix, 0) == 0;
        return n;
    }
};

// "B100", the speed, the block, then "L0" repeated while the unit moves: the
// unit's counter ends at the target, and so does the position read.
void ExpectReachesTarget(sim::UnitSim& unit, const std::function<int(const std::string&)>& sent) {
    IndepZCurSteps = 0;
    IndepZDestSteps = -2000;
    MoveToTargetIndepZ(12.5);
    EXPECT_EQ(sent("!4B100"), 1);
    EXPECT_EQ(sent("!4V5000"), 1);
    EXPECT_EQ(sent("!4L-2000"), 1);
    EXPECT_GT(sent("!4L0"), 1) << "waits for the move to end";
    EXPECT_EQ(sim::StateOf(unit, '4').counts[2], -2000);
    EXPECT_EQ(sim::MovesOf(unit, '4').bValue, 100);
    EXPECT_EQ(sim::MovesOf(unit, '4').speed, 5000);
    EXPECT_EQ(IndepZCurSteps, -2000);
    EXPECT_DOUBLE_EQ(static_cast<double>(IndepZPosMm), -5.0);
    EXPECT_EQ(LastBValue, 100);
    EXPECT_FALSE(MoveStopped);
    EXPECT_FALSE(Halted);
}

TEST_F(IndepZMovesTest, MoveReachesItsTargetOverTheMainLink) {
    ExpectReachesTarget(link.sim, [this](const std::string& line) { return Sent(line); });
    EXPECT_GT(op.processCount, 1) << "window messages each pass";
    EXPECT_FALSE(ShownOn(Display::Position).empty());
}

// The unit on its own serial port (slot 4), alone there, on the program's
// clock. Given that clock, the unit holds its late answers back on it and
// the program's waits for them pass at once: how late an answer comes no
// longer depends on how loaded the machine is.
struct OwnPortUnit {
    explicit OwnPortUnit(TempProgDir& dir, SleepRecorder* lateOnClock = nullptr) : clock(lateOnClock) {
        sim.UseProgramClock();
        sim.Edit([](sim::UnitSim& s) { sim::AddIndepZCommands(s.AddUnit('4')); });
        const std::string path = server.OpenPty();
        if (clock) server.DelayOnUnitClock();
        server.Start();
        dir.Write("ComPorts.ini", "COM2=" + path + "\n");
        open = OpenComPort4("COM2", 115200, 'n', 1, 8);
        Glob.IndepZPort = 2;
        if (clock) {
            clock->StandOn([this] { return server.Settled(); });
            clock->PassIdleWaits([this] { return server.NextDueInMs(); }, [this] { server.Wake(); });
        }
    }
    ~OwnPortUnit() {
        if (clock) clock->RunFree();
        CloseComPort4();
        server.Stop();
    }
    int Sent(const std::string& line) {
        int n = 0;
        for (const std::string& r : sim.Received()) n += r == line;
        return n;
    }
    sim::UnitSim sim;
    sim::SimServer server{sim};
    SleepRecorder* clock;
    bool open = false;
};

TEST_F(IndepZMovesTest, MoveReachesItsTargetOnItsOwnPort) {
    OwnPortUnit z(link.dir);
    ASSERT_TRUE(z.open);
    link.sim.ClearLog();

    ExpectReachesTarget(z.sim, [&z](const std::string& line) { return z.Sent(line); });
    EXPECT_EQ(UnitCount(link.sim), 0);
    EXPECT_TRUE(link.sim.Received().empty());
}

// The own port has no status or retry of its own: an answer lost on the way
// back (the unit ran the line) or a line lost on the way out (the unit never
// saw it) is found out with the repeat query. A block the unit ran is not
// sent again, one it never saw is, and the move ends at its target; the wait
// for its end goes on when the answer of one "L0" is lost.
TEST_F(IndepZMovesTest, LostLinesOnTheOwnPortAreRecoveredWithoutRunningABlockTwice) {
    struct Case {
        const char* name;
        sim::Fault::Kind kind;
        const char* match;
        int blocksSent;  // "!4L-2000" lines
    };
    const Case cases[] = {
        {"block's answer lost", sim::Fault::Drop, "4L-2000", 1},
        {"block lost", sim::Fault::Lose, "4L-2000", 2},
        {"answer to the end wait lost", sim::Fault::Drop, "4L0", 1},
        {"end wait lost", sim::Fault::Lose, "4L0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnPortUnit z(link.dir);
        ASSERT_TRUE(z.open);
        Halted = false;
        z.sim.Inject(sim::Fault{c.kind, 0, {}, c.match});
        IndepZCurSteps = 0;
        IndepZDestSteps = -2000;
        MoveToTargetIndepZ(12.5);
        EXPECT_EQ(z.sim.Injected().size(), 1u);
        EXPECT_EQ(z.Sent("!4L-2000"), c.blocksSent);
        EXPECT_EQ(z.sim.ExecutionCount("4L-2000"), 1) << "the block runs once";
        EXPECT_GE(z.Sent("!4>"), 1);
        EXPECT_EQ(UnitCount(z.sim), -2000);
        EXPECT_EQ(IndepZCurSteps, -2000);
        EXPECT_DOUBLE_EQ(static_cast<double>(IndepZPosMm), -5.0);
        EXPECT_FALSE(Halted);
        EXPECT_FALSE(MoveStopped);
    }
}

// The com log's lines, one a line, for a failure to show what was exchanged.
std::string ComLog() {
    std::string text;
    for (const std::string& line : ComLines()) text += line + "\n";
    return text;
}

// When neither the block's answer nor any repeat query comes back, nobody
// knows whether the unit runs the block: the move fails with Halted, is
// logged, and the block is not sent again; the head is halted and its
// buffer cleared, so that a block it took does not run on unwatched.
TEST_F(IndepZMovesTest, AnUnrecoverableLostAnswerOnTheOwnPortFailsTheMove) {
    OwnPortUnit z(link.dir);
    ASSERT_TRUE(z.open);
    ComErrReport = 1;
    op.Then(1, {}, "TTolvMsgDialog");
    z.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4L-2000"});
    for (int i = 0; i < Glob.ErrorMaxAtempts; ++i) z.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "4>"});
    Halted = false;
    IndepZCurSteps = 0;
    IndepZDestSteps = -2000;
    MoveToTargetIndepZ(12.5);
    EXPECT_TRUE(Halted) << ComLog();
    EXPECT_EQ(IndepZCurSteps, 0);
    EXPECT_EQ(z.Sent("!4L-2000"), 1) << ComLog();
    EXPECT_EQ(z.Sent("!4>"), Glob.ErrorMaxAtempts) << ComLog();
    EXPECT_EQ(z.Sent("!4L0"), 0) << "no end wait after a failed block";
    ASSERT_EQ(op.questions.size(), 1u) << "the failure is reported\n" << ComLog();
    EXPECT_EQ(op.questions[0].text.substr(0, op.questions[0].text.find('\r')), "Chyba komunikace: Nepřišla odpověď.");
    const std::vector<std::string> lines = ComLines();
    const auto error = std::find(lines.begin(), lines.end(), " [Indp] ; ===Error=== ");
    ASSERT_NE(error, lines.end());
    EXPECT_NE(std::find(error, lines.end(), " [Indp] !4H 0"), lines.end()) << "the head is halted after the failure";
    EXPECT_EQ(lines.back(), " [Indp] !4D 0");
    EXPECT_EQ(z.sim.ExecutionCount("4L-2000"), 1);
}

// Answers that come late on the own port are read by a later exchange: the
// repeat query's echo ("0,!4B100=0") arriving after the next command was
// written is no answer to that command, and the answer to a command is no
// echo for a query. Each is read past, and the move runs as if on time. Here
// the answer to "B100" is lost, the first query's echo comes so late that the
// second query reads it, and the second query's own echo arrives while
// "V5000" waits for its answer.
TEST_F(IndepZMovesTest, LateEchoesOnTheOwnPortAreNotTakenForAnotherCommandsAnswer) {
    OwnPortUnit z(link.dir, &clock);
    ASSERT_TRUE(z.open);
    // Each echo lands a third of a time-out into the wait after the line it
    // is late for, on the units' clock.
    const int third = Glob.TimeoutCmd / 3;
    z.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4B100"});
    z.sim.Inject(sim::Fault{sim::Fault::Delay, Glob.TimeoutCmd + Glob.ErrorSleep + third, {}, "4>"});
    z.sim.Inject(sim::Fault{sim::Fault::Delay, 2 * third, {}, "4>"});
    Halted = false;
    IndepZCurSteps = 0;
    IndepZDestSteps = -2000;
    MoveToTargetIndepZ(12.5);
    EXPECT_EQ(z.sim.Injected().size(), 3u) << ComLog();
    EXPECT_EQ(z.Sent("!4B100"), 1) << ComLog();
    EXPECT_EQ(z.Sent("!4V5000"), 1) << ComLog();
    EXPECT_EQ(z.Sent("!4L-2000"), 1) << ComLog();
    EXPECT_EQ(UnitCount(z.sim), -2000) << ComLog();
    EXPECT_EQ(IndepZCurSteps, -2000);
    EXPECT_FALSE(Halted) << ComLog();
    EXPECT_TRUE(op.questions.empty()) << ComLog();
}

// The unit answers in order, and a repeat query's echo held back comes
// after the next query was written, naming the line the unit had then.
// Here the block is lost on its way; the first query's echo ("0,!4P=...")
// lands in the second query's wait, and the second's lands in the wait of
// the query after the block was sent again and ran, its answer lost. That
// late echo of another command does not show the unit never had the block:
// while an earlier echo may still come, none does; the block is never sent
// again on one, and when the queries run out its fate is unknown: the move
// fails with Halted and one box.
TEST_F(IndepZMovesTest, ALateEchoOfAnotherCommandDoesNotSendABlockAgain) {
    OwnPortUnit z(link.dir, &clock);
    ASSERT_TRUE(z.open);
    ComErrReport = 1;
    op.Then(1, {}, "TTolvMsgDialog");
    const int t = Glob.TimeoutCmd;
    const int sleep = Glob.ErrorSleep;
    z.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "4L-2000"});
    // A third of a time-out into the next query's wait, on the units' clock.
    z.sim.Inject(sim::Fault{sim::Fault::Delay, t + sleep + t / 3, {}, "4>"});
    z.sim.Inject(sim::Fault{sim::Fault::Delay, t + sleep + 2 * t / 3, {}, "4>"});
    z.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4L-2000"});
    Halted = false;
    IndepZCurSteps = 0;
    IndepZDestSteps = -2000;
    MoveToTargetIndepZ(12.5);
    EXPECT_GE(z.sim.Injected().size(), 3u) << ComLog();
    EXPECT_LE(z.sim.ExecutionCount("4L-2000"), 1) << "the block never runs twice\n" << ComLog();
    EXPECT_EQ(z.Sent("!4L-2000"), 1) << ComLog();
    EXPECT_EQ(IndepZCurSteps, 0);
    EXPECT_TRUE(Halted) << ComLog();
    ASSERT_EQ(op.questions.size(), 1u) << ComLog();
    EXPECT_EQ(op.questions[0].text.substr(0, op.questions[0].text.find('\r')), "Chyba komunikace: Nepřišla odpověď.");
}

// Two equal blocks in a row, each with its answer lost: the first's queries'
// echoes come late, the second of them ("0,!4L-2000=...", the first block's
// fate) so late that the second block's first query reads it. It names the
// very line now waiting and still tells nothing of it: the unit answered the
// second busy while the first ran (taken for run, the head would stand a
// block short of where the program takes it), or answered the first busy and
// took the second (taken for busy, the block would be sent again and run
// twice). Each block's answer must be what the unit did, found by asking
// again; when the asking runs out, the send fails with Halted and one box,
// and no block goes again.
TEST_F(IndepZMovesTest, ALateEchoOfAnEarlierEqualBlockTellsNothingOfTheNextOne) {
    struct Case {
        const char* name;
        const char* running;      // a block the head runs while the first is sent
        bool asksRunOut;          // the queries after the late echo are lost
        const char* firstAnswer;  // what the unit answered each block
        const char* secondAnswer;
    };
    const int t = Glob.TimeoutCmd;
    const int sleep = Glob.ErrorSleep;
    // Ends a third of a time-out into the first block's wait, at 1000 steps a second.
    const std::string shortBlock = "4L-" + std::to_string(t / 3);
    const Case cases[] = {
        {"second answered busy", "", false, "0", "1"},
        {"first answered busy, second taken", shortBlock.c_str(), false, "1", "0"},
        {"second answered busy, the asking runs out", "", true, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnPortUnit z(link.dir, &clock);
        ASSERT_TRUE(z.open);
        ComErrReport = 1;
        op.questions.clear();
        if (c.asksRunOut) op.Then(1, {}, "TTolvMsgDialog");
        Halted = false;
        std::string answer;
        SendIndepZ("4V1000", answer);
        ASSERT_EQ(answer, "0");
        if (*c.running) {
            SendIndepZ(c.running, answer);
            ASSERT_EQ(answer, "0");
        }
        z.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4L-2000"});
        // A third of a time-out into the next query's wait, then into the
        // second block's first query's, on the units' clock.
        z.sim.Inject(sim::Fault{sim::Fault::Delay, t + sleep + t / 3, {}, "4>"});
        z.sim.Inject(sim::Fault{sim::Fault::Delay, t + sleep + 2 * t / 3, {}, "4>"});
        z.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4L-2000"});
        size_t faults = 4;
        if (c.asksRunOut) {
            z.sim.Inject(sim::Fault{sim::Fault::Pass, 0, {}, "4>"});
            for (int i = 1; i < Glob.ErrorMaxAtempts; ++i) z.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "4>"});
            faults += static_cast<size_t>(Glob.ErrorMaxAtempts - 1);  // a passed line is no fault
        }
        std::string first, second;
        SendIndepZ("4L-2000", first);
        EXPECT_EQ(first, c.firstAnswer) << ComLog();
        EXPECT_FALSE(Halted) << ComLog();
        SendIndepZ("4L-2000", second);
        EXPECT_EQ(z.sim.Injected().size(), faults) << ComLog();
        EXPECT_EQ(second, c.secondAnswer) << ComLog();
        EXPECT_EQ(z.Sent("!4L-2000"), 2) << "no block goes again\n" << ComLog();
        const int taken = (first == "0") + (second == "0");
        EXPECT_EQ(z.sim.ExecutionCount("4L-2000"), c.asksRunOut ? 1 : taken) << ComLog();
        EXPECT_EQ(Halted, c.asksRunOut) << ComLog();
        if (c.asksRunOut) {
            ASSERT_EQ(op.questions.size(), 1u) << ComLog();
            EXPECT_EQ(op.questions[0].text.substr(0, op.questions[0].text.find('\r')),
                      "Chyba komunikace: Nepřišla odpověď.");
        } else {
            EXPECT_TRUE(op.questions.empty()) << ComLog();
        }
    }
}

// An echo owed that never comes (its query lost on the way) keeps no later
// recovery in doubt for long: a block lost on its way out a while later is
// sent again once the unit's echo shows it never had it, and runs once.
TEST_F(IndepZMovesTest, AnEchoThatNeverComesDoesNotKeepALostBlockFromBeingSentAgain) {
    OwnPortUnit z(link.dir, &clock);
    ASSERT_TRUE(z.open);
    ComErrReport = 1;
    z.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "4B100"});
    z.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "4>"});
    Halted = false;
    IndepZCurSteps = 0;
    IndepZDestSteps = -2000;
    MoveToTargetIndepZ(12.5);
    ASSERT_EQ(UnitCount(z.sim), -2000) << ComLog();
    ASSERT_FALSE(Halted) << ComLog();

    clock.SleepMs(60000);
    z.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "4L-2000"});
    IndepZDestSteps = -4000;
    MoveToTargetIndepZ(12.5);
    EXPECT_EQ(z.Sent("!4L-2000"), 3) << "once for each move, once again for the lost one\n" << ComLog();
    EXPECT_EQ(z.sim.ExecutionCount("4L-2000"), 2) << ComLog();
    EXPECT_EQ(UnitCount(z.sim), -4000) << ComLog();
    EXPECT_EQ(IndepZCurSteps, -4000);
    EXPECT_FALSE(Halted) << ComLog();
    EXPECT_TRUE(op.questions.empty()) << ComLog();
}

// An answer damaged on its way back ("G" for "0") is no answer: the unit
// received the line, and its echo tells what it answered, so the move runs
// as if on time; when no query comes back either, the move fails with
// Halted and one box, never taken for a refusal the caller would ignore.
TEST_F(IndepZMovesTest, AGarbledAnswerOnTheOwnPortIsRetrievedOrFailsTheMove) {
    struct Case {
        const char* name;
        const char* match;
        bool queriesLost;
    };
    const Case cases[] = {
        {"B100 garbled", "4B100", false},
        {"speed garbled", "4V5000", false},
        {"B100 garbled, queries lost", "4B100", true},
        {"speed garbled, queries lost", "4V5000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnPortUnit z(link.dir);
        ASSERT_TRUE(z.open);
        ComErrReport = 1;
        op.questions.clear();
        if (c.queriesLost) op.Then(1, {}, "TTolvMsgDialog");
        z.sim.Inject(sim::Fault{sim::Fault::Garble, 0, {}, c.match});
        if (c.queriesLost)
            for (int i = 0; i < Glob.ErrorMaxAtempts; ++i) z.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "4>"});
        Halted = false;
        IndepZCurSteps = 0;
        IndepZDestSteps = -2000;
        MoveToTargetIndepZ(12.5);
        EXPECT_EQ(z.Sent(std::string("!") + c.match), 1) << ComLog();
        if (c.queriesLost) {
            EXPECT_TRUE(Halted) << ComLog();
            EXPECT_EQ(z.Sent("!4L-2000"), 0) << ComLog();
            EXPECT_EQ(IndepZCurSteps, 0);
            ASSERT_EQ(op.questions.size(), 1u) << ComLog();
            EXPECT_EQ(op.questions[0].text.substr(0, op.questions[0].text.find('\r')),
                      "Chyba komunikace: Přišla nesmyslná odpověď.");
        } else {
            EXPECT_FALSE(Halted) << ComLog();
            EXPECT_EQ(z.Sent("!4L-2000"), 1) << ComLog();
            EXPECT_EQ(UnitCount(z.sim), -2000) << ComLog();
            EXPECT_EQ(IndepZCurSteps, -2000);
            EXPECT_TRUE(op.questions.empty()) << ComLog();
        }
    }
}

// The main unit's interrupt, found by the window's poll while the unit is
// busy, gives the move up: MoveStopped, and the position stays.
TEST_F(IndepZMovesTest, BusyThenInterruptStopsTheMove) {
    IndepZDestSteps = 8000;
    SendMoveIndepZ();
    ASSERT_EQ(IndepZCurSteps, 8000);
    IndepZDestSteps = 9000;
    int passes = 0;
    op.onProcessMessages = [&] {
        if (++passes != 3) return;
        link.sim.SetInterrupt('0', true);
        ReadStatusIp1();
    };
    SendMoveIndepZ();
    EXPECT_TRUE(IntrPending);
    EXPECT_TRUE(MoveStopped);
    EXPECT_EQ(IndepZCurSteps, 8000);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(Sent("!4L1000"), 3) << "busy twice before the interrupt, then once more";
    EXPECT_EQ(sim::MovesOf(link.sim, '4').blocks, std::vector<std::string>{"L8000"});
}

// A halt request stops the unit and clears its buffer; the block is still
// sent, and the request is left for the caller.
TEST_F(IndepZMovesTest, HaltRequestSendsHaltAndDiscardBeforeTheBlock) {
    // The axis stands at once, so the block after "H" and "D" is taken at the first try.
    sim::SetStopRamp(link.sim, '4', 0);
    IndepZDestSteps = 8000;
    SendMoveIndepZ();
    link.sim.ClearLog();
    IndepZDestSteps = 8400;
    HaltRequest = true;
    SendMoveIndepZ();
    std::vector<std::string> commands;
    for (const std::string& c : Executed())
        if (c != "4P") commands.push_back(c);
    EXPECT_EQ(commands, (std::vector<std::string>{"4H", "4D", "4L400"}));
    EXPECT_TRUE(HaltRequest);
    EXPECT_EQ(IndepZCurSteps, 8400);
    EXPECT_FALSE(MoveStopped);
}

// A unit that keeps answering busy while the halt request stands is given
// up like the interpolators' loops: once a machine must have stopped, with
// Halted; not before.
TEST_F(IndepZMovesTest, BusyForEverAfterAHaltIsGivenUp) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.FindUnit('4')->On("L", [](sim::Unit&, const std::string&) { return sim::Reply{1, {}, false}; });
    });
    IndepZDestSteps = 800;
    HaltRequest = true;
    const uint64_t start = GetTickCount64ms();
    SendMoveIndepZ();
    EXPECT_TRUE(Halted);
    EXPECT_GE(GetTickCount64ms() - start, SettleBoundMs());
    EXPECT_EQ(IndepZCurSteps, 0);
    EXPECT_TRUE(HaltRequest);
}

// Without "0" to "B100" or to the speed nothing moves; a block answered with
// an error or not at all leaves the position as it was.
TEST_F(IndepZMovesTest, RefusalsLeaveThePositionAlone) {
    struct Case {
        const char* name;
        const char* refused;  // command key the unit refuses
        int speeds, blocks;   // "V" and "L" lines that reached the unit
    };
    const Case cases[] = {
        {"B100 refused", "B", 0, 0},
        {"speed refused", "V", 1, 0},
        {"block refused", "L", 1, 1},
    };
    Glob.ErrorMaxAtempts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sim.Edit([&c](sim::UnitSim& s) {
            sim::AddIndepZCommands(*s.FindUnit('4'));
            s.FindUnit('4')->On(c.refused, [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
        });
        link.sim.ClearLog();
        Halted = false;
        IndepZCurSteps = 0;
        IndepZDestSteps = 1200;
        MoveToTargetIndepZ(10);
        EXPECT_EQ(Starting(link.sim, "!4V"), c.speeds);
        EXPECT_EQ(Starting(link.sim, "!4L"), c.blocks);
        EXPECT_EQ(IndepZCurSteps, 0);
        EXPECT_EQ(UnitCount(link.sim), 0);
        EXPECT_EQ(LastBValue, 100);
        EXPECT_FALSE(MoveStopped);
    }
}

}  // namespace
}  // namespace tolvex::test
