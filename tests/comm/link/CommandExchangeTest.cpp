#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "comm/link/ComSlots.h"
#include "comm/link/CommandExchange.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "comm/link/SendCommand.h"
#include "comm/link/Transports.h"
#include "comm/link/UsbLink.h"
#include "comm/LinkFixture.h"
#include "unitsim/SimUsbDevice.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

using sim::Fault;
using test::LinkTest;

Fault At(Fault::Kind kind, const std::string& match, const std::string& text = {}) {
    return Fault{kind, 0, text, match};
}

TEST_F(LinkTest, OneExchangeFramesTheLineAndTurnsTheStatusIntoTheResult) {
    struct Case {
        const char* name;
        bool checkSum;
        std::string command;
        std::vector<Fault> faults;
        std::string wire;
        uint8_t result;
        std::string answer;
        bool interrupt;
    };
    const Case cases[] = {
        {"plain", false, "0?", {}, "!0?", 0, "0,SIM 1.0", false},
        {"summed", true, "0?", {}, "!0?,BC", 0, "0,SIM 1.0", false},
        {"analog unit is never summed", true, "5?", {}, "!5?", 0, "0,SIM 1.0", false},
        {"interrupt bit", false, "0?", {At(Fault::Raw, "0?", "8,12")}, "!0?", 0, "8,12", true},
        {"incomplete command", false, "0?", {At(Fault::Raw, "0?", "A")}, "!0?", 2, "A", true},
        {"unreadable status", false, "0?", {At(Fault::Raw, "0?", "G")}, "!0?", 16, "G", false},
        {"no answer", false, "0?", {At(Fault::Drop, "0?")}, "!0?", 17, "", false},
        {"sum not hexadecimal", true, "0?", {At(Fault::Raw, "0?", "0,5,XY")}, "!0?,BC", 18, "0,5,XY", false},
        {"sum wrong", true, "0?", {At(Fault::Raw, "0?", "0,5,00")}, "!0?,BC", 18, "0,5,00", false},
        {"sum right", true, "0?", {At(Fault::Raw, "0?", "0,5,BD")}, "!0?,BC", 0, "0,5", false},
        {"leading LF", false, "0?", {At(Fault::Raw, "0?", "\n0,7")}, "!0?", 0, "0,7", false},
    };
    Glob.AIo1Adr = '5';
    link.sim.Edit([](sim::UnitSim& s) { s.AddUnit('5'); });
    for (const Case& c : cases) {
        Glob.CheckSum = c.checkSum;
        link.sim.SetChecksum('0', c.checkSum);
        link.sim.ClearLog();
        for (const Fault& f : c.faults) link.sim.Inject(f);
        IntrPending = false;
        // One exchange each: the answer the case before may still owe is none of its business.
        ForgetOwedAnswers();
        EXPECT_EQ(TransactIp1(c.command, c.command), c.result) << c.name;
        EXPECT_EQ(LastAnswer, c.answer) << c.name;
        EXPECT_EQ(IntrPending, c.interrupt) << c.name;
        EXPECT_EQ(link.sim.Received(), std::vector<std::string>{c.wire}) << c.name;
    }
}

TEST_F(LinkTest, ExchangeLogLinesAndCommandIndexByChannel) {
    Glob.FrekvAdr = '7';
    Glob.DIo1Adr = '3';
    Glob.Ip2Adr = '1';
    Glob.Ip3Adr = '2';
    link.sim.Edit([](sim::UnitSim& s) {
        for (char a : {'1', '2', '3', '7'})
            s.AddUnit(a).On("V", [](sim::Unit&, const std::string&) { return sim::Reply::Ok(); });
    });
    struct Case {
        int ip;
        std::string command;
        std::string logLine;
        uint8_t indexAfter;
    };
    const Case cases[] = {
        {1, "0V1", " [MAIN] !0V1 (Ind=FE)0", 0xFF},
        {1, "0V2", " [MAIN] !0V2 (Ind=FF)0", 0x00},
        {1, "7V1", " [MAIN] !7V1 (Ind=00)0", 0x01},
        {1, "3V1", " [MAIN] !3V1 (Ind=01)0", 0x01},
        {1, "0@", " [MAIN] !0@ (Ind=01)0", 0x01},
        {1, "0>", " [MAIN] !0> (Ind=01)0,!0@=0", 0x01},
        {1, "0E", " [MAIN] !0E (Ind=01)5", 0x01},
        {2, "1V1", " [MAIN] Ip2!1V1 0", 0x01},
        {3, "2V1", " [MAIN] !2V1 0", 0x01},
    };
    CmdIndex = 0xFE;
    for (const Case& c : cases) {
        Log.ClearComLog();
        if (c.ip == 1) TransactIp1(c.command, c.command);
        if (c.ip == 2) TransactIp2(c.command, c.command);
        if (c.ip == 3) TransactIp3(c.command, c.command);
        EXPECT_EQ(ComLines(), std::vector<std::string>{c.logLine}) << c.command;
        EXPECT_EQ(CmdIndex, c.indexAfter) << c.command;
    }
}

TEST_F(LinkTest, Ip2AndIp3SumAndCheckOnlyTheirOwnUnitAndKeepTheirOwnInterruptFlag) {
    Glob.Ip2Adr = '1';
    Glob.Ip3Adr = '2';
    Glob.CheckSum = true;
    link.sim.SetChecksum('1', true);
    link.sim.SetChecksum('2', true);
    link.sim.SetInterrupt('2', true);
    link.dir.Write("Logs/.keep", "");

    EXPECT_EQ(TransactIp2("1?", "1?"), 0);
    EXPECT_EQ(LastAnswer, "0,SIM 1.0");
    EXPECT_EQ(TransactIp3("2?", "2?"), 0);
    EXPECT_EQ(LastAnswer, "8,SIM 1.0");
    EXPECT_TRUE(IntrPendingIp3);
    EXPECT_FALSE(IntrPendingIp2);
    EXPECT_FALSE(IntrPending);
    // The main unit is not summed on the Ip2 channel, and its answer's sum stays.
    link.sim.SetChecksum('0', false);
    EXPECT_EQ(TransactIp2("0?", "0?"), 0);
    EXPECT_EQ(LastAnswer, "0,SIM 1.0");
    EXPECT_EQ(link.sim.Received(), (std::vector<std::string>{"!1?,BD", "!2?,BE", "!0?"}));

    // A leading LF is only removed on Ip1; on Ip2 the answer is unreadable and
    // the error log is written whatever LogComErrors says.
    link.sim.Inject(At(Fault::Raw, "1?", "\n0,7"));
    EXPECT_EQ(TransactIp2("1?", "1?"), 16);
    EXPECT_EQ(CountComLines(" [MAIN] ; ===Error Ip2=== "), 1);
    EXPECT_EQ(ComStats.ErrCnt, 1);
    EXPECT_EQ(clock.Count(10), 2);
}

// What a direct send wrote, what it returned, what the unit executed.
struct RetryCase {
    const char* name;
    std::function<void()> setup;
    std::vector<Fault> faults;
    std::string command;
    std::vector<std::string> wire;
    uint8_t result;
    std::string answer;
    std::vector<std::string> executed;
    bool halted;
};

TEST_F(LinkTest, DirectSendRetriesAndRetrievesLostAnswers) {
    const RetryCase cases[] = {
        {"lost answer retrieved without sending again", {}, {At(Fault::Drop, "0V100")}, "0V100",
         {"!0V100", "!0>"}, 0, "0", {"0V100"}, false},
        {"never received: sent again", [] { SendCommandDirect("0?"); }, {At(Fault::Lose, "0V100")}, "0V100", {"!0V100", "!0>", "!0V100"}, 0,
         "0", {"0V100"}, false},
        {"busy is returned at once", {}, {At(Fault::Busy, "0V1")}, "0V1", {"!0V1"}, 1, "1", {}, false},
        // The unit ran the command; only its answer came back damaged as "2".
        {"incomplete answer of a command that ran", [] { LogComErrors = 1; }, {At(Fault::Raw, "0V1", "2")},
         "0V1", {"!0V1", "!0>"}, 0, "0", {"0V1"}, false},
        // The unit itself refused it as incomplete: only then is it sent again.
        {"incomplete for the unit, then accepted",
         [this] {
             LogComErrors = 1;
             link.sim.Edit([](sim::UnitSim& s) {
                 s.Main().On("W", [n = 0](sim::Unit&, const std::string&) mutable {
                     return ++n == 1 ? sim::Reply::Error(2) : sim::Reply::Ok();
                 });
             });
         },
         {}, "0W1", {"!0W1", "!0>", "!0W1"}, 0, "0", {"0W1", "0W1"}, false},
        {"refused: the refusal is the result", {}, {}, "0E", {"!0E", "!0>", "!0>", "!0>", "!0>"}, 5, "5", {"0E"},
         true},
        {"no answer and no attempts", [] { Glob.ErrorMaxAtempts = 0; },
         {At(Fault::Drop, "0V1"), At(Fault::Drop, "0>")}, "0V1", {"!0V1", "!0>"}, 17, "", {"0V1"}, true},
        {"position read sent again at once", {}, {At(Fault::Drop, "0P4"), At(Fault::Garble, "0>")}, "0P4",
         {"!0P4", "!0>", "!0P4"}, 0, "0,1200,-35,800,0", {"0P4", "0P4"}, false},
        // Asked, never sent again: the unit may have run it.
        {"other unit silent", [] { Glob.DIo1Adr = '3'; Glob.ErrorMaxAtempts = 1; }, {}, "3V1",
         {"!3V1", "!3>", "!3>"}, 17, "", {}, true},
        // Another unit's relative move whose answer and first query's answer
        // were lost: asked again until it tells, and run once.
        {"other unit's move: answer and query lost",
         [this] {
             link.sim.Edit([](sim::UnitSim& s) {
                 if (!s.FindUnit('4')) s.AddUnit('4').On("L", [](sim::Unit&, const std::string&) { return sim::Reply::Ok(); });
             });
         },
         {At(Fault::Drop, "4L5"), At(Fault::Drop, "4>")}, "4L5", {"!4L5", "!4>", "!4>"}, 0, "0", {"4L5"}, false},
        {"link not open", [] { LinkOpen = false; }, {}, "0V1", {}, 17, "", {}, false},
    };
    const TGlob saved = Glob;
    const uint8_t savedLogComErrors = LogComErrors;
    for (const RetryCase& c : cases) {
        Glob = saved;
        LogComErrors = savedLogComErrors;
        LinkOpen = true;
        if (c.setup) c.setup();
        link.dir.Write("Logs/.keep", "");
        link.sim.ClearLog();
        for (const Fault& f : c.faults) link.sim.Inject(f);
        Halted = !c.halted;
        // Each case starts on a settled link: what an earlier case's lost lines still owe is not its business.
        ForgetOwedAnswers();
        EXPECT_EQ(SendCommandDirect(c.command), c.result) << c.name;
        EXPECT_EQ(link.sim.Received(), c.wire) << c.name;
        EXPECT_EQ(LastAnswer, c.answer) << c.name;
        EXPECT_EQ(link.sim.Executed(), c.executed) << c.name;
        EXPECT_EQ(Halted, c.halted) << c.name;
    }
}

TEST_F(LinkTest, RepairsAreLoggedAndCounted) {
    link.sim.Inject(At(Fault::Drop, "0V100"));
    link.sim.SetInterrupt('0', true);
    EXPECT_EQ(SendCommandDirect("0V100"), 0);
    EXPECT_TRUE(IntrPending);
    EXPECT_EQ(LastAnswer, "8");
    EXPECT_EQ(CountComLines(" [MAIN] ; ===Opraveno=== "), 1);
    EXPECT_EQ(ComStats.RprCnt, 1);
}

// The unit's input raises its interrupt just after it answered a command
// whose answer is lost: the repeated answer is older than the query's own
// status and leaves the interrupt pending.
TEST_F(LinkTest, AnInterruptAfterALostAnswerStaysPending) {
    auto answered = std::make_shared<bool>(false);
    link.sim.Edit([answered](sim::UnitSim& s) {
        sim::Unit& u = s.Main();
        u.On("W", [answered](sim::Unit&, const std::string&) {
            *answered = true;
            return sim::Reply::Ok();
        });
        u.tick = [answered](sim::Unit& unit, long double) { unit.interruptPending = unit.interruptPending || *answered; };
    });
    link.sim.Inject(At(Fault::Drop, "0W1"));
    IntrPending = false;
    EXPECT_EQ(SendCommandDirect("0W1"), 0);
    EXPECT_EQ(link.sim.Received(), (std::vector<std::string>{"!0W1", "!0>"}));
    EXPECT_EQ(LastAnswer, "0");
    EXPECT_TRUE(IntrPending);
}

TEST_F(LinkTest, BusyCostsOneErrorSleepAndNoQuery) {
    Glob.ErrorSleep = 37;
    link.sim.Inject(At(Fault::Busy, "0V1"));
    EXPECT_EQ(SendCommandDirect("0V1"), 1);
    EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{37});
}

TEST_F(LinkTest, RefusalFromIp1EndsInTheReportedFailure) {
    ComErrReport = 1;
    test::ScriptedOperator op;
    op.Then(1, {}, "TTolvMsgDialog");
    OperatorScope scope(op);
    EXPECT_EQ(SendCommandDirect("0E"), 5);
    EXPECT_TRUE(Halted);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text.substr(0, op.questions[0].text.find('\r')),
              "Chyba komunikace: Parametr mimo rozsah.");
}

TEST_F(LinkTest, MessagesAreLetThroughOnceBeforeEachSendOfAnAutomaticOperation) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    SendCommandDirect("0V1");
    EXPECT_EQ(op.processCount, 0);
    AutoRunActive = true;
    SendCommandDirect("0V1");
    LinkOpen = false;
    SendCommandDirect("0V1");
    EXPECT_EQ(op.processCount, 2);
}

TEST_F(LinkTest, IndependentZOverTheMainLinkCopiesTheAnswer) {
    Glob.IndepZPosAdr = '4';
    Glob.CheckSum = true;
    link.sim.Edit([](sim::UnitSim& s) {
        s.AddUnit('4').On("V", [](sim::Unit&, const std::string&) { return sim::Reply::Ok(std::string(300, '7')); });
    });
    std::string answer = "old";
    SendIndepZ("4V", answer);
    EXPECT_EQ(answer, "0," + std::string(253, '7'));
    EXPECT_EQ(link.sim.Received(), std::vector<std::string>{"!4V"});
}

// The own port has no checksum and no status check; a lost answer is asked
// for with the repeat query instead of being taken for an empty one.
TEST_F(LinkTest, IndependentZOnItsOwnPortHasNoChecksumOrStatus) {
    sim::UnitSim zsim;
    zsim.Edit([](sim::UnitSim& s) {
        s.AddUnit('4').On("V", [](sim::Unit&, const std::string&) { return sim::Reply::Error(3); });
    });
    sim::SimServer zserver(zsim);
    const std::string path = zserver.OpenPty();
    zserver.Start();
    link.dir.Write("ComPorts.ini", "COM2=" + path + "\n");
    ASSERT_TRUE(OpenComPort4("COM2", 115200, 'n', 1, 8));
    Glob.IndepZPort = 2;
    Glob.CheckSum = true;

    std::string answer = "old";
    SendIndepZ("4V", answer);
    EXPECT_EQ(answer, "3");
    zsim.Inject(At(Fault::Drop, "4V"));
    Halted = false;
    SendIndepZ("4V", answer);
    EXPECT_EQ(answer, "3") << "retrieved";
    EXPECT_FALSE(Halted);
    EXPECT_EQ(zsim.Received(), (std::vector<std::string>{"!4V", "!4V", "!4>"}));
    EXPECT_TRUE(link.sim.Received().empty());
    EXPECT_EQ(ComLines(),
              (std::vector<std::string>{" [Indp] !4V 3", " [Indp] !4> 0,!4V=3", " [Indp] ; ===Opraveno=== "}));
    CloseComPort4();
    zserver.Stop();
}


// The command's answer comes after its time-out and after the late-answer
// read, while the repeat query that follows waits: it is passed over as
// dropped, and the query's own answer, whatever happened to it, is the
// query's. A fault of that answer leaves its error entry behind the query's
// exchange; the command runs once and is retrieved.
TEST_F(LinkTest, LateCommandAnswerIsNotTakenForTheRepeatQuerysAnswer) {
    struct Case {
        const char* name;
        Fault::Kind queryFault;
        int errorEntries;  // the command's time-out, and the query's fault
    };
    const Case cases[] = {
        {"query answered", Fault::Pass, 1},
        {"query answer garbled", Fault::Garble, 2},
        {"query answer with a wrong checksum", Fault::WrongChecksum, 2},
        {"query answer lost", Fault::Drop, 2},
    };
    // Time-out, late-answer read and the query's own time-out each have
    // 200 ms around the late answer, on the units' clock: a loaded machine
    // that holds the program back past the answer changes no order.
    link.PassIdleWaits(clock);
    Glob.TimeoutCmd = 400;
    LogComErrors = 1;
    Glob.CheckSum = 1;
    link.sim.SetChecksum('0', true);
    link.dir.Write("Logs/.keep", "");
    int n = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command = "0V" + std::to_string(++n);
        link.sim.ClearLog();
        Log.ClearComLog();
        ComStats.ErrCnt = 0;
        link.sim.Inject(Fault{Fault::Delay, 800, {}, command});
        link.sim.Inject(At(c.queryFault, "0>"));
        EXPECT_EQ(SendCommandDirect(command), 0);
        EXPECT_EQ(LastAnswer, "0");
        EXPECT_EQ(link.sim.ExecutionCount(command), 1);
        EXPECT_EQ(ComStats.ErrCnt, c.errorEntries);

        const std::vector<std::string> log = ComLines();
        const auto query = std::find_if(log.begin(), log.end(),
                                        [](const std::string& l) { return l.rfind(" [MAIN] !0>", 0) == 0; });
        ASSERT_NE(query, log.end());
        ASSERT_NE(query, log.begin());
        EXPECT_EQ(*(query - 1), " [MAIN] ; ===Dropped=== 0,5C") << "the late answer, passed over";
        const bool errorEntry = query + 1 != log.end() && *(query + 1) == " [MAIN] ; ===Error=== ";
        EXPECT_EQ(errorEntry, c.queryFault != Fault::Pass);
    }
}

// A command to another unit whose answer is later than its time-out and
// than the repeat query's: the command is sent again and the first answer
// read is the late one. The answer to the repeat, still on its way when the
// send returns, must not be taken for the next command's. The late query's
// answer may come before the next query is written, or after it, and then
// be read as that query's answer.
TEST_F(LinkTest, AnswerOfACommandSentAgainIsNotTakenForTheNextCommands) {
    struct Case {
        const char* name;
        int firstQueryDelayMs;
    };
    // The first answer comes at 1000 ms, after the command's time-out (400)
    // and the query's (about 840), while the command sent again at 840
    // waits; that one's answer comes at 1240, in the middle of the next
    // exchange's wait. The first query's answer comes right behind the
    // first answer, or 140 ms later, once the next query is on its way.
    const Case cases[] = {
        {"first query answered with the first answer", 0},
        {"first query answered after the next query is written", 700},
    };
    link.PassIdleWaits(clock);  // those times on the units' clock, whatever the load
    Glob.TimeoutCmd = 400;
    Glob.ErrorMaxAtempts = 2;
    link.sim.Edit([](sim::UnitSim& s) {
        // Each register answers its own number, so that an answer shows whose it is.
        s.AddUnit('1').On("SR", [](sim::Unit&, const std::string& reg) { return sim::Reply::Ok("0" + reg); });
    });
    int reg = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetOwedAnswers();
        const std::string first = "1SR" + std::to_string(++reg);
        const std::string next = "1SR" + std::to_string(++reg);
        link.sim.Inject(Fault{Fault::Delay, 1000, {}, first});
        if (c.firstQueryDelayMs > 0) link.sim.Inject(Fault{Fault::Delay, c.firstQueryDelayMs, {}, "1>"});
        link.sim.Inject(Fault{Fault::Delay, 400, {}, first});
        EXPECT_EQ(SendCommandDirect(first), 0);
        EXPECT_EQ(LastAnswer, "0,0" + std::to_string(reg - 1));
        EXPECT_EQ(SendCommandDirect(next), 0);
        EXPECT_EQ(LastAnswer, "0,0" + std::to_string(reg));
        EXPECT_EQ(link.sim.ExecutionCount(next), 1);
        EXPECT_FALSE(Halted);
        // What is still on its way belongs to neither case.
        std::string late;
        while (ComReadLine(1500, late)) late.clear();
    }
}

// Answers late (half, one, one and a half, two and two and a half times the
// time-out), lost, damaged or with a wrong checksum, on every transport,
// with and without checksums and the error log's late-answer read, in real time: a refusal is never
// reported as acceptance, an accepted command is never taken for refused or
// run twice, and no exchange takes another's answer.
struct LateCase {
    const char* transport;
    bool logComErrors;
    bool checkSum;
};

class LateAnswerTest : public ::testing::TestWithParam<LateCase> {
protected:
    static constexpr int kTimeout = 100;

    void SetUp() override {
        ASSERT_TRUE(link.OpenOver(GetParam().transport));
        LinkOpen = true;
        Glob.TimeoutCmd = Glob.TimeoutPosition = Glob.TimeoutExchange = Glob.TimeoutHalt = kTimeout;
        Glob.ErrorSleep = 10;
        Glob.ErrorMaxAtempts = 3;
        ComErrReport = 0;
        LogComErrors = GetParam().logComErrors;
        Glob.ControllerId = "10000001";
        Glob.CheckSum = GetParam().checkSum;
        link.dir.Write("Logs/.keep", "");
        link.sim.SetChecksum('0', GetParam().checkSum);
        link.sim.Edit([](sim::UnitSim& s) {
            s.Main().On("V", [](sim::Unit&, const std::string&) { return sim::Reply::Ok(); });
            s.Main().On("E", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); });
        });
    }
    void TearDown() override { Halted = false; }

    test::SimLink link;
};

TEST_P(LateAnswerTest, NoRefusalPassesForAcceptanceAndNothingRunsTwice) {
    // What happens to the answers of a command ("" stands for it) and of the
    // repeat queries that follow it.
    const std::vector<Fault> plans[] = {
        {{Fault::Pass}},
        {{Fault::Delay, kTimeout / 2}},
        {{Fault::Delay, kTimeout}},
        {{Fault::Delay, kTimeout * 3 / 2}},
        {{Fault::Delay, kTimeout * 2}},
        {{Fault::Delay, kTimeout * 5 / 2}},
        {{Fault::Drop}},
        {{Fault::Garble}},
        {{Fault::WrongChecksum}},
        {{Fault::Lose}},
        // The answer lost, and the first query's answer later than the next
        // query's time-out: several query answers arrive at once.
        {{Fault::Drop}, {Fault::Delay, kTimeout * 5 / 2, {}, "0>"}},
        {{Fault::Drop}, {Fault::Delay, kTimeout * 3 / 2, {}, "0>"}},
    };
    int n = 100;
    std::vector<std::string> sent;
    for (const std::vector<Fault>& plan : plans) {
        // Without checksums a wrong one is just more text after the status.
        if (plan[0].kind == Fault::WrongChecksum && !GetParam().checkSum) continue;
        const char* letters[] = {"V", "E", "V"};
        for (int i = 0; i < 3; ++i) {
            const char* letter = letters[i];
            // The same width for every command, so that a fault's match is one command only.
            const std::string command = std::string("0") + letter + std::to_string(++n);
            const bool refused = letter[0] == 'E';
            SCOPED_TRACE(command + " first fault " + std::to_string(plan[0].kind) + " " +
                         std::to_string(plan[0].ms) + " ms, " + std::to_string(plan.size()) + " faults");
            // Only the first command of each kind meets the plan; the next one
            // shows that no late answer is left to be taken for its own.
            if (i < 2) {
                for (Fault f : plan) {
                    if (f.match.empty()) f.match = command;
                    link.sim.Inject(f);
                }
            }
            const uint8_t r = SendCommandDirect(command);
            sent.push_back(command);
            if (refused) {
                EXPECT_NE(r, 0);
                EXPECT_TRUE(Halted);
            } else {
                EXPECT_EQ(r, 0);
                EXPECT_EQ(LastAnswer, "0");
                EXPECT_FALSE(Halted);
            }
        }
    }
    const std::vector<std::string> executed = link.sim.Executed();
    for (const std::string& command : sent)
        EXPECT_EQ(std::count(executed.begin(), executed.end(), command), 1) << command;
}

// Block A's answer is lost, and so are, in time, both of its repeat
// queries' answers: they come late, in order, the first read as the second
// query's. Block B's answer is lost too, and B's query reads the second of
// A's late query answers, which echoes A: that tells nothing about B, which
// the unit ran. Asked again, the unit tells: B runs once and is retrieved,
// and every lost answer is in the error log.
class LateQueryAnswerTest : public ::testing::TestWithParam<const char*> {
protected:
    // The late answers fall between reads of whole time-outs, so a loaded
    // machine's delays of a few hundred milliseconds change nothing.
    static constexpr int kTimeout = 600;
    static constexpr int kFirstLate = 1100;   // after the first query's late read, in the second query's wait
    static constexpr int kSecondLate = 1400;  // after B's time-out and late read, in B's query's wait

    void SetUp() override {
        ASSERT_TRUE(link.OpenOver(GetParam()));
        LinkOpen = true;
        Glob.TimeoutCmd = Glob.TimeoutPosition = Glob.TimeoutExchange = Glob.TimeoutHalt = kTimeout;
        Glob.ErrorSleep = 10;
        Glob.ErrorMaxAtempts = 3;
        ComErrReport = 0;
        LogComErrors = 1;
        Glob.CheckSum = 1;
        Glob.ControllerId = "10000001";
        link.dir.Write("Logs/.keep", "");
        link.sim.SetChecksum('0', true);
        link.sim.Edit([](sim::UnitSim& s) {
            s.Main().On("L", [](sim::Unit&, const std::string&) { return sim::Reply::Ok(); });
        });
        ForgetOwedAnswers();
        Log.SetComLogSize(2000);
        Log.ClearComLog();
    }
    void TearDown() override {
        Halted = false;
        ForgetOwedAnswers();
    }

    test::SimLink link;
};

TEST_P(LateQueryAnswerTest, AnEarlierQuerysLateAnswerDoesNotSendABlockAgain) {
    const std::string a = "0L11", b = "0L0,22";
    link.sim.Inject(At(Fault::Drop, a));
    link.sim.Inject(Fault{Fault::Delay, kFirstLate, {}, "0>"});
    link.sim.Inject(Fault{Fault::Delay, kSecondLate, {}, "0>"});
    link.sim.Inject(At(Fault::Drop, b));
    ComStats.ErrCnt = 0;

    EXPECT_EQ(SendCommandDirect(a), 0);
    EXPECT_EQ(SendCommandDirect(b), 0);
    EXPECT_FALSE(Halted);
    EXPECT_EQ(link.sim.ExecutionCount(a), 1);
    EXPECT_EQ(link.sim.ExecutionCount(b), 1) << "B ran again";
    // A's time-out, its first query's, B's time-out.
    EXPECT_GE(ComStats.ErrCnt, 3);
    const std::vector<std::string> log = test::ComLines();
    const std::string aEcho = "0,!" + a + "=0";
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const std::string& l) { return l.find(aEcho) != std::string::npos; }),
              2)
        << "both of A's late query answers are in the log";
    EXPECT_EQ(test::CountComLines(" [MAIN] ; ===Opraveno=== "), 2);
}

INSTANTIATE_TEST_SUITE_P(Transports, LateQueryAnswerTest, ::testing::Values("tcp", "pty"));

// After a lost command answer and a lost query answer, the link owes two
// answers that will never come. The next answered query settles what was
// owed before it: the commands after it go without a repeat query each, and
// a garbled answer among them is in the error log like any other.
TEST_F(LinkTest, OwedAnswersAreSettledAndLaterFaultsLogged) {
    LogComErrors = 1;
    Glob.ErrorMaxAtempts = 3;
    Glob.CheckSum = 1;
    link.sim.SetChecksum('0', true);
    link.dir.Write("Logs/.keep", "");
    ForgetOwedAnswers();
    link.sim.Inject(At(Fault::Drop, "0V100"));
    link.sim.Inject(At(Fault::Drop, "0>"));
    EXPECT_EQ(SendCommandDirect("0V100"), 0);
    EXPECT_EQ(link.sim.ExecutionCount("0V100"), 1);

    link.sim.ClearLog();
    Log.ClearComLog();
    ComStats.ErrCnt = 0;
    link.sim.Inject(At(Fault::Garble, "0V110"));
    for (int i = 101; i <= 120; ++i) {
        const std::string command = "0V" + std::to_string(i);
        EXPECT_EQ(SendCommandDirect(command), 0) << command;
        EXPECT_EQ(link.sim.ExecutionCount(command), 1) << command;
    }
    const std::vector<std::string> received = link.sim.Received();
    const auto queries = std::count_if(received.begin(), received.end(),
                                       [](const std::string& l) { return l.rfind("!0>", 0) == 0; });
    EXPECT_LE(queries, 2) << "a repeat query on every command";
    EXPECT_EQ(ComStats.ErrCnt, 1);
    const std::vector<std::string> log = ComLines();
    const auto garbled = std::find_if(log.begin(), log.end(), [](const std::string& l) {
        return l.rfind(" [MAIN] !0V110,", 0) == 0 && l.find(")G") != std::string::npos;
    });
    ASSERT_NE(garbled, log.end());
    ASSERT_NE(garbled + 1, log.end());
    EXPECT_EQ(*(garbled + 1), " [MAIN] ; ===Error=== ");
    ForgetOwedAnswers();
}

// The link over a transport whose late answers come due on the units'
// clock, the program's reads passing at once while nothing can come: a
// test's times hold on a loaded machine. The shipped link settings, short
// time-outs.
class UnitClockLinkTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(link.OpenOver(GetParam()));
        clock.StandOn([this] { return link.server.Settled(); });
        link.PassIdleWaits(clock);
        LinkOpen = true;
        Glob.TimeoutCmd = Glob.TimeoutExchange = Glob.TimeoutHalt = 300;
        Glob.TimeoutPosition = 1000;
        Glob.PositionSleep = 0;
        Glob.ErrorSleep = 40;
        Glob.ErrorMaxAtempts = 3;
        ComErrReport = 0;
        LogComErrors = 1;
        Glob.CheckSum = 0;
        Glob.ControllerId = "10000001";
        link.dir.Write("Logs/.keep", "");
        link.sim.Edit([](sim::UnitSim& s) {
            // Each register answers "0," and its own number: an answer shows whose it is.
            s.Main().On("SR", [](sim::Unit&, const std::string& reg) { return sim::Reply::Ok("0," + reg); });
            s.Main().On("P", [](sim::Unit&, const std::string&) { return sim::Reply::Ok("1200,-35,800,0"); });
        });
        ForgetOwedAnswers();
        Log.SetComLogSize(2000);
        Log.ClearComLog();
    }
    void TearDown() override {
        Halted = false;
        PacketsActive = false;
        PacketPos = 0;
        ForgetOwedAnswers();
        Log.ClearComLog();
    }

    test::SimLink link;
    test::SleepRecorder clock;
};

// A command's answer leaves in two pieces and its rest is held up on its way
// (a segment sent again, a unit's interrupted sending) past the command's
// time-out and every repeat query, whose answers wait behind it: the send
// gives up. The start, thrown away unfinished when the first query was
// written, is no whole answer; its rest, which without checksums (the
// shipped set-up) looks like an answer of its own, comes while the position
// read that follows waits and must not be taken for the position. On the
// units' clock the first send gives up at about 2.8 s, the position is
// awaited until about 3.8 s and the rest comes at 3.3 s.
class SplitAnswerTest : public UnitClockLinkTest {};

TEST_P(SplitAnswerTest, RestOfAnAnswerGivenUpIsNotTheNextCommandsAnswer) {
    Fault split{Fault::Split, 3300, {}, "0SR7"};
    split.at = 2;  // "0," now, "0,7" later
    link.sim.Inject(split);
    EXPECT_NE(SendCommandDirect("0SR7"), 0);
    EXPECT_TRUE(Halted);
    EXPECT_EQ(SendCommandDirect("0P"), 0);
    EXPECT_EQ(LastAnswer, "0,1200,-35,800,0");
    EXPECT_FALSE(Halted);
    EXPECT_EQ(link.sim.ExecutionCount("0SR7"), 1);
    EXPECT_EQ(test::CountComLines(" [MAIN] ; ===Dropped=== 0,0,7"), 1) << "the split answer, logged whole";
}

INSTANTIATE_TEST_SUITE_P(Transports, SplitAnswerTest, ::testing::Values("tcp", "pty", "usb"));

// Two blocks of the same text, as equal jog steps or a row of equal moves
// give them. The first one's answer is lost; its first repeat query answers
// late and is read by the second, so the block is retrieved. The second
// query's own answer, which echoes the first block as run, comes later
// still: after the next block's time-out, while that block's query waits.
// The unit was busy for the next block, and its busy answer waits behind
// the late one. The late echo names a command of the same text, but not the
// next block: asked again, the unit tells it was busy, and the block sent
// again runs. On the units' clock: the first query at 0.6 s answers at
// 1.3 s, during the second (1.16 s); the next block goes at about 1.3 s, its
// time-out and late-answer read end at 1.82 s, its query goes at 1.9 s and
// the second query's answer comes at 2.06 s.
class SameTextTest : public UnitClockLinkTest {};

TEST_P(SameTextTest, EarlierQuerysLateEchoOfAnEqualCommandIsNotTaken) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("L", [](sim::Unit&, const std::string&) { return sim::Reply::Ok(); });
    });
    const std::string block = "0L100,0,5";
    link.sim.Inject(At(Fault::Drop, block));
    link.sim.Inject(Fault{Fault::Delay, 700, {}, "0>"});
    link.sim.Inject(Fault{Fault::Delay, 900, {}, "0>"});
    link.sim.Inject(At(Fault::Busy, block));

    // Each block is sent until the unit takes it, as the move loop does.
    for (int i = 0; i < 2; ++i) {
        uint8_t r = 1;
        for (int tries = 0; tries < 5 && r == 1; ++tries) r = SendCommandDirect(block);
        EXPECT_EQ(r, 0) << "block " << i;
        EXPECT_FALSE(Halted);
    }
    EXPECT_EQ(link.sim.ExecutionCount(block), 2) << "a block taken as run that the unit never ran";
    EXPECT_EQ(link.sim.Injected().size(), 4u);
}

// Packets of the same length close alike ("0*E5"). The first packet's
// answer is lost; its retrieval's query answers late, is read by the query
// after it and sent again, which reads the second query's late answer: the
// packet is retrieved. The third query's own answer, an echo of the first
// packet's closing entry, comes after the next packet's wait. The unit was
// busy for that packet and took none of it; its busy answer waits behind
// the late echo, which the next packet's retrieval reads first. On the
// units' clock: the queries go at 1.28 s (answered at 1.98 s), 1.88 s
// (answered at 2.13 s, while the third, written at 1.98 s, waits) and the
// third's answer comes at 3.56 s, while the next packet's query, written at
// about 3.41 s, waits. Each late answer has some 150 ms on either side.
TEST_P(SameTextTest, LateEchoOfAnEarlierPacketsClosingIsNotTaken) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("C", [](sim::Unit&, const std::string&) { return sim::Reply::Ok(); });
    });
    Glob.PackLen = 5;
    PacketsActive = true;
    PacketPos = 0;
    link.sim.Inject(At(Fault::Drop, "0*E"));
    link.sim.Inject(Fault{Fault::Delay, 700, {}, "0>"});
    link.sim.Inject(Fault{Fault::Delay, 250, {}, "0>"});
    link.sim.Inject(Fault{Fault::Delay, 1580, {}, "0>"});
    link.sim.Inject(At(Fault::Busy, "0*E"));

    for (int i = 1; i <= 10; ++i) EXPECT_EQ(SendCommand("0C" + std::to_string(i)), 0) << i;
    PacketsActive = false;
    EXPECT_FALSE(Halted);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(link.sim.ExecutionCount("0C" + std::to_string(i)), 1) << i;
    EXPECT_EQ(link.sim.Injected().size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Transports, SameTextTest, ::testing::Values("tcp", "pty", "usb"));

// A block's line is lost on its way. Its first repeat query answers late,
// read by the second, and echoes the command before: the unit never had
// the block, which is sent again and runs, its answer held back behind the
// second query's, which comes late too. That answer, read by the next query,
// also echoes the command before, but the unit gave it before the block
// came again: it tells nothing about the block sent again, which must not
// be sent a third time. On the units' clock: the queries go at 0.6 s
// (answered at 1.3 s) and 1.16 s, the block again at 1.3 s; its time-out
// and late-answer read end at 1.81 s, the next query goes at 1.9 s and the
// second query's answer comes at 2.04 s.
class LateQueryWithinSendTest : public UnitClockLinkTest {};

TEST_P(LateQueryWithinSendTest, QueryAnsweredBeforeTheBlockCameAgainDoesNotSendItAThirdTime) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("L", [](sim::Unit&, const std::string&) { return sim::Reply::Ok(); });
    });
    ASSERT_EQ(SendCommandDirect("0SR1"), 0);
    const std::string block = "0L7";
    link.sim.Inject(At(Fault::Lose, block));
    link.sim.Inject(Fault{Fault::Delay, 700, {}, "0>"});
    link.sim.Inject(Fault{Fault::Delay, 880, {}, "0>"});
    EXPECT_EQ(SendCommandDirect(block), 0);
    EXPECT_FALSE(Halted);
    EXPECT_EQ(link.sim.ExecutionCount(block), 1) << "the block ran again";
    EXPECT_EQ(link.sim.Injected().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Transports, LateQueryWithinSendTest, ::testing::Values("tcp", "pty", "usb"));

INSTANTIATE_TEST_SUITE_P(Transports, LateAnswerTest,
                         ::testing::Values(LateCase{"tcp", false, false}, LateCase{"tcp", true, true},
                                           LateCase{"pty", false, false}, LateCase{"pty", true, true},
                                           LateCase{"usb", false, false}, LateCase{"usb", true, true}),
                         [](const auto& info) {
                             return std::string(info.param.transport) + (info.param.logComErrors ? "Logged" : "") +
                                    (info.param.checkSum ? "Summed" : "");
                         });

}  // namespace
}  // namespace tolvex
