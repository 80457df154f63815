/*
 * Drives SendCommand and SendCommandIp2 against a simulated unit and compares the lines it
 * received, the commands it executed and the code each call returned. A command that is gathered
 * into a packet returns 0 at once, and its line reaches the unit later, when the packet fills up
 * or a command that cannot join, such as "0@", follows. A failure inside a packet therefore shows
 * in the result of the call that closed it, not of the command that caused it. Faults are injected
 * beforehand and wait for a matching line. Packet and link state is global, so the fixture and the
 * table loops put it back between runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "dialogs/MessageBox.h"
#include "comm/link/CommandExchange.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "comm/link/SendCommand.h"
#include "comm/LinkFixture.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

using sim::Fault;

// The match is a part of the line: "0*E" meets the closing line of a packet of any size. One
// injection is used up by one match, so a test that wants two busy answers injects two faults.
Fault At(Fault::Kind kind, const std::string& match) { return Fault{kind, 0, {}, match}; }

// The lines of a packet of channel address `a` holding `commands`.
std::vector<std::string> Packet(char a, const std::vector<std::string>& commands) {
    // The opening line carries no count; it takes the same address as the commands that follow.
    std::vector<std::string> lines = {std::string("!") + a + "*S"};
    // The commands already begin with their address, so just the "!" is added.
    for (const std::string& c : commands) lines.push_back("!" + c);
    // The count covers the commands without the two framing lines: five commands make seven lines
    // that end in "!0*E5". A wrong count makes the unit refuse the packet.
    lines.push_back(std::string("!") + a + "*E" + std::to_string(commands.size()));
    return lines;
}

// Cs('0', 3) gives "0C1", "0C2", "0C3". Without the leading "!" the list serves both as commands
// to send and as the expected list of executed ones.
std::vector<std::string> Cs(char a, int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(std::string(1, a) + "C" + std::to_string(i));
    return out;
}

// Keeps the order of the parts and adds nothing for an empty one, so a row that expects no resent
// lines can still pass its empty list.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// At file scope because CountPoll takes no argument through which it could reach the fixture;
// SetUp zeroes it for each test.
int polls = 0;
void CountPoll() { ++polls; }

// Packets are on with a length of ten, unless a test changes that. Settings must be made before
// the first send, since a gathered command is already bound to the packet.
class PacketTest : public test::LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        PacketsActive = true;
        Glob.PackLen = 10;
        // Creates the Logs directory, so that a failing send finds a place for its error file,
        // which one of the tests reads back.
        link.dir.Write("Logs/.keep", "");
        polls = 0;
        // All three polls feed one counter and send nothing, so a busy wait leaves no line of its
        // own among those the unit received.
        InstallPositionPolls(CountPoll, CountPoll, CountPoll);
    }
    void TearDown() override {
        // The polls are taken out and the packet flags cleared before the base class takes the
        // link down. These are globals: a packet still gathered or kept for a resend would
        // otherwise turn up in the first send of the next test.
        InstallPositionPolls(nullptr, nullptr, nullptr);
        PacketsActive = false;
        PacketResendPending = false;
        PacketPos = 0;
        HaltRequest = false;
        LinkTest::TearDown();
    }
    // Sends each command; the results joined by " ".
    static std::string SendAll(const std::vector<std::string>& commands, uint8_t (*send)(const std::string&)) {
        // Goes on after a failure, so the position of a result is that of its command: "0 0 0 1"
        // means that the fourth call returned 1. The sender is a parameter so that both channels
        // can be driven the same way.
        std::string results;
        for (const std::string& c : commands)
            results += (results.empty() ? "" : " ") + std::to_string(send(c));
        return results;
    }
};

// Shows which commands open a packet, which join one, and when a gathered packet goes out framed.
// In these rows five commands or more get the framing lines, while up to three go out as plain
// single lines.
TEST_F(PacketTest, CommandsJoinCloseAndGoOutAsPacketsOrSingly) {
    // 72 characters, of which the unit must receive the first 64, that is "0C" and 62 ones. The
    // cut command still counts as one of the five in its packet.
    const std::string longC = "0C" + std::string(70, '1');
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::vector<std::string> commands;
        std::vector<std::string> wire;
        std::string results;
    };
    const Case cases[] = {
        {"packets off", [] { PacketsActive = false; }, {"0C1", "0C2"}, {"!0C1", "!0C2"}, "0 0"},
        {"B and V open nothing, C does", {}, {"0B1", "0V1", "0C1", "0V2", "0@"},
         {"!0B1", "!0V1", "!0C1", "!0V2", "!0@"}, "0 0 0 0 0"},
        {"three C and a position read", {}, Join({Cs('0', 3), {"0P4"}}), {"!0C1", "!0C2", "!0C3", "!0P4"},
         "0 0 0 0"},
        {"six C and a status read", {}, Join({Cs('0', 6), {"0@"}}), Join({Packet('0', Cs('0', 6)), {"!0@"}}),
         "0 0 0 0 0 0 0"},
        {"the tenth C closes a packet of ten", {}, Cs('0', 10), Packet('0', Cs('0', 10)),
         "0 0 0 0 0 0 0 0 0 0"},
        {"other units never join", [] { Glob.DIo1Adr = '3'; },
         {"0C1", "0C2", "0C3", "0C4", "0C5", "3C1"}, Join({Packet('0', Cs('0', 5)), {"!3C1"}}),
         "0 0 0 0 0 0"},
        {"a long command is cut", {}, {longC, "0C2", "0C3", "0C4", "0C5", "0@"},
         Join({Packet('0', {longC.substr(0, 64), "0C2", "0C3", "0C4", "0C5"}), {"!0@"}}), "0 0 0 0 0 0"},
        {"Ip2 channel", [] { Glob.Ip2Adr = '1'; }, Join({Cs('1', 5), {"1@"}}),
         Join({Packet('1', Cs('1', 5)), {"!1@"}}), "0 0 0 0 0 0"},
    };
    // The rows for another address and for the Ip2 channel expect 0 from units 1 and 3, so both
    // must exist and accept C and "@". They are added once, ahead of the loop, and serve all rows.
    link.sim.Edit([](sim::UnitSim& s) {
        for (char a : {'1', '3'}) {
            sim::Unit& unit = s.AddUnit(a);
            for (const char* key : {"C", "@"})
                unit.On(key, [](sim::Unit&, const std::string&) { return sim::Reply::Ok(); });
        }
    });
    // Rows change addresses in Glob. Restoring the copy before each setup keeps the '3' of one row
    // from altering how the next one sorts its commands.
    const TGlob saved = Glob;
    for (const Case& c : cases) {
        Glob = saved;
        PacketsActive = true;
        if (c.setup) c.setup();
        link.sim.ClearLog();
        // The first command's address picks the channel: a row that starts with '1' goes through
        // SendCommandIp2, the others through SendCommand.
        const bool ip2 = c.commands[0][0] == '1';
        EXPECT_EQ(SendAll(c.commands, ip2 ? SendCommandIp2 : SendCommand), c.results) << c.name;
        EXPECT_EQ(link.sim.Received(), c.wire) << c.name;
        // However the row ended, nothing may stay gathered, or it would join the next row's
        // packet.
        EXPECT_EQ(PacketPos, 0) << c.name;
    }
}

// With sums on, the framing lines are summed like the commands between them, and so is the single
// "0@" that follows the packet.
TEST_F(PacketTest, PacketLinesAreSummedCountedAndLogged) {
    Glob.CheckSum = true;
    Glob.IndexCom = 1;
    link.sim.SetChecksum('0', true);
    CmdIndex = 0;
    EXPECT_EQ(SendAll(Join({Cs('0', 5), {"0@"}}), SendCommand), "0 0 0 0 0 0");
    std::vector<std::string> summed;
    for (const std::string& line : Packet('0', Cs('0', 5))) summed.push_back(AppendChecksum(line));
    EXPECT_EQ(link.sim.Received(), Join({summed, {"!0@,BD"}}));
    // Eight lines reach the unit for six commands, yet the index and the command count both stand
    // at 7, so neither is a plain count of lines.
    EXPECT_EQ(CmdIndex, 7);
    EXPECT_EQ(ComStats.PacksCnt, 1);
    EXPECT_EQ(ComStats.CmdCnt, 7);
    const std::vector<std::string> log = ComLines();
    // An assertion, because entry 6 is read below. That is the closing line, the seventh of the
    // packet, and its entry carries the unit's answer, while the entry of the opening line ends
    // without one.
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(log[0], " [MAIN] " + summed[0] + " ");
    // The answer is logged as it came, before its sum is checked and removed.
    EXPECT_EQ(log[6], " [MAIN] " + summed[6] + " 0,5C");
}

// A busy answer together with an interrupt must not be waited out: the call returns so that the
// interrupt can be handled, and the packet is held back until then.
TEST_F(PacketTest, BusyWithAnInterruptKeepsThePacketForTheEmptySend) {
    Glob.IndexCom = 1;
    link.sim.SetInterrupt('0', true);
    link.sim.Inject(At(Fault::Busy, "0*E"));
    CmdIndex = 0x20;
    // The six C commands are gathered and return 0. The seventh call has to send them first, meets
    // the busy answer and returns 1, and its own "0@" is not sent at all.
    EXPECT_EQ(SendAll(Join({Cs('0', 6), {"0@"}}), SendCommand), "0 0 0 0 0 0 1");
    EXPECT_TRUE(PacketResendPending);
    EXPECT_TRUE(IntrPending);
    // The index stands where it did before the packet, of which the unit executed nothing.
    EXPECT_EQ(CmdIndex, 0x20);
    EXPECT_TRUE(link.sim.Executed().empty());

    // Meanwhile everything goes direct; the empty send then sends the same packet.
    link.sim.SetInterrupt('0', false);
    // A C would normally open a packet, but while one is kept it goes out by itself. It therefore
    // runs before C1 to C6, although it was sent after them.
    EXPECT_EQ(SendCommand("0C9"), 0);
    EXPECT_EQ(SendCommand(""), 0);
    EXPECT_FALSE(PacketResendPending);
    EXPECT_EQ(link.sim.Received(), Join({Packet('0', Cs('0', 6)), {"!0C9"}, Packet('0', Cs('0', 6))}));
    EXPECT_EQ(link.sim.Executed(), Join({{"0C9"}, Cs('0', 6)}));
    // The interrupt ends the wait before any position poll is made.
    EXPECT_EQ(polls, 0);
}

// Each busy answer costs one poll and one more sending of the whole packet: two faults make two
// polls and three packets. The commands still run once, because a busy unit takes nothing.
TEST_F(PacketTest, BusyWithoutAnInterruptPollsAndSendsAgain) {
    link.sim.Inject(At(Fault::Busy, "0*E"));
    link.sim.Inject(At(Fault::Busy, "0*E"));
    EXPECT_EQ(SendAll(Join({Cs('0', 5), {"0@"}}), SendCommand), "0 0 0 0 0 0");
    const auto packet = Packet('0', Cs('0', 5));
    EXPECT_EQ(link.sim.Received(), Join({packet, packet, packet, {"!0@"}}));
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(link.sim.Executed(), Join({Cs('0', 5), {"0@"}}));
}

// The halt is already requested while the commands are gathered, and they still return 0. It takes
// effect in the busy wait on "0C2", so C3 and "0@" never reach the unit and the closing call
// returns 1.
TEST_F(PacketTest, OperatorsHaltEndsABusyWait) {
    link.sim.Inject(Fault{Fault::Busy, 0, {}, "0C2"});
    HaltRequest = true;
    EXPECT_EQ(SendAll(Join({Cs('0', 3), {"0@"}}), SendCommand), "0 0 0 1");
    EXPECT_EQ(link.sim.Received(), (std::vector<std::string>{"!0C1", "!0C2"}));
}

// What the unit has not taken of a packet when an interruption begins is
// kept for the empty send, and only that: the commands it took already, and
// a closing block that got the busy answer itself (its caller sends it
// again), are not in it. A halt goes out at once, before a packet still
// being gathered, which the unit never had.
TEST_F(PacketTest, AnInterruptionKeepsWhatTheUnitHasNotTaken) {
    struct Case {
        const char* name;
        // A length of 4 makes a packet that goes out as single lines, so the unit can take a part
        // of it. At 10 the framed packet is taken whole or not at all.
        int packLen;
        std::function<void()> setup;
        std::vector<std::string> commands;
        std::string results;
        std::vector<std::string> wire;    // until the interruption
        std::vector<std::string> resent;  // what the empty send then writes; none: nothing kept
    };
    const Case cases[] = {
        {"a short packet halted while its second command is busy", 4,
         [this] {
             // C1 was accepted and C2 was not, so C2 and C3 are kept. Keeping C1 as well would run
             // it twice.
             link.sim.Inject(At(Fault::Busy, "0C2"));
             HaltRequest = true;
         },
         Join({Cs('0', 3), {"0@"}}), "0 0 0 1", {"!0C1", "!0C2"}, {"!0C2", "!0C3"}},
        {"a short packet answered busy with the interrupt", 4,
         [this] {
             // The same remainder as after a halt: both kinds of interruption leave C2 and C3.
             link.sim.Inject(At(Fault::Busy, "0C2"));
             link.sim.SetInterrupt('0', true);
         },
         Join({Cs('0', 3), {"0@"}}), "0 0 0 1", {"!0C1", "!0C2"}, {"!0C2", "!0C3"}},
        {"a short packet's own last block busy with the interrupt", 4,
         [this] {
             // C4 fills the packet and is itself the line answered busy. C1 to C3 are done and C4
             // belongs to its caller, who got the 1, so nothing is left to keep.
             link.sim.Inject(At(Fault::Busy, "0C4"));
             link.sim.SetInterrupt('0', true);
         },
         Cs('0', 4), "0 0 0 1", {"!0C1", "!0C2", "!0C3", "!0C4"}, {}},
        {"a full packet halted: its own last block leaves it", 10,
         [this] {
             // The busy answer to the closing line means that none of the ten was taken. C10 goes
             // back to its caller, and the kept packet is framed anew with nine commands and
             // "!0*E9".
             link.sim.Inject(At(Fault::Busy, "0*E"));
             HaltRequest = true;
         },
         Cs('0', 10), "0 0 0 0 0 0 0 0 0 1", Packet('0', Cs('0', 10)), Packet('0', Cs('0', 9))},
        {"a halt before a packet being gathered", 10,
         [this] {
             // The unit has to know H for the halt to return 0. The three gathered commands stay
             // behind it and later go out singly.
             link.sim.Edit([](sim::UnitSim& u) {
                 u.Main().On("H", [](sim::Unit&, const std::string&) { return sim::Reply::Ok(); });
             });
         },
         Join({Cs('0', 3), {"0H"}}), "0 0 0 0", {"!0H"},
         {"!0C1", "!0C2", "!0C3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Log, interrupt and halt are cleared ahead of the row's setup, which may set them again.
        link.sim.ClearLog();
        link.sim.SetInterrupt('0', false);
        HaltRequest = false;
        Glob.PackLen = c.packLen;
        if (c.setup) c.setup();
        EXPECT_EQ(SendAll(c.commands, SendCommand), c.results);
        EXPECT_EQ(link.sim.Received(), c.wire);
        EXPECT_EQ(PacketResendPending, !c.resent.empty());
        // Meanwhile the other commands go direct; then the unit takes blocks again.
        HaltRequest = false;
        link.sim.SetInterrupt('0', false);
        link.sim.ClearLog();
        // Sent before the empty send to show that an ordinary command neither waits for the kept
        // packet nor releases it.
        EXPECT_EQ(SendCommand("0@"), 0);
        if (!c.resent.empty()) EXPECT_EQ(SendCommand(""), 0);
        EXPECT_FALSE(PacketResendPending);
        EXPECT_EQ(PacketPos, 0);
        EXPECT_EQ(link.sim.Received(), Join({{"!0@"}, c.resent}));
    }
}

// The unit ran the packet and just the answer is missing. The query "!0>" brings back an echo that
// names the closing line, which proves the packet arrived, so it is not sent a second time.
TEST_F(PacketTest, LostAnswerIsRetrievedByTheEchoOfTheClosingEntry) {
    link.sim.Inject(At(Fault::Drop, "0*E"));
    EXPECT_EQ(SendAll(Join({Cs('0', 5), {"0@"}}), SendCommand), "0 0 0 0 0 0");
    const auto packet = Packet('0', Cs('0', 5));
    EXPECT_EQ(link.sim.Received(), Join({packet, {"!0>", "!0@"}}));
    EXPECT_EQ(link.sim.Executed(), Join({Cs('0', 5), {"0@"}}));
    EXPECT_EQ(CountComLines(" [MAIN] ; ===Opraveno=== "), 1);
    EXPECT_EQ(CountComLines(" [MAIN] ; ===PacketSendError=== "), 1);
    EXPECT_EQ(ComStats.RprCnt, 1);

    // The error-log entry lists every packet line after the Sum line.
    std::string text = link.dir.Read("Logs/Error-10000001.log");
    std::vector<std::string> lines;
    // Cuts the file at each CR LF; text after the last one would be left out.
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    // Five lines of heading, seven of the packet and an empty one at the end make 13. The ranges
    // below rely on that number.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 5),
              (std::vector<std::string>{"Povel= Paket err", "Odpoved=", "TypChyby=$11", "Sum=$00"}));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()), Join({packet, {""}}));
}

// A packet closed by its own last block loses its answer, and the unit's
// interrupt comes before the query: the packet's older status does not take
// the interrupt away.
TEST_F(PacketTest, AnInterruptAfterTheLostAnswerOfAPacketStaysPending) {
    // Shared by the two handlers stored in the unit, which go on using it after this block has
    // ended.
    auto ran = std::make_shared<bool>(false);
    link.sim.Edit([ran](sim::UnitSim& s) {
        sim::Unit& u = s.Main();
        u.On("C", [ran](sim::Unit&, const std::string&) {
            *ran = true;
            return sim::Reply::Ok();
        });
        // Raises the interrupt only after a C has run, so it cannot be there before the packet,
        // and then keeps it raised until the query.
        u.tick = [ran](sim::Unit& unit, long double) { unit.interruptPending = unit.interruptPending || *ran; };
    });
    link.sim.Inject(At(Fault::Drop, "0*E"));
    IntrPending = false;
    // The tenth command closes the packet, so no further command follows whose answer could report
    // the interrupt. The flag can come from the exchange around "!0>" alone.
    EXPECT_EQ(SendAll(Cs('0', 10), SendCommand), "0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(link.sim.Received(), Join({Packet('0', Cs('0', 10)), {"!0>"}}));
    EXPECT_TRUE(IntrPending);
}

TEST_F(PacketTest, PacketTheUnitDidNotGetWholeIsSentAgain) {
    struct Case {
        const char* name;
        Fault fault;
        std::vector<std::string> comLines;
    };
    // In the first row four of five commands arrive and the count of 5 gives the loss away. In the
    // second the unit never sees an end to the packet, and the echo names some other line.
    const Case cases[] = {
        {"a line lost: the unit refuses the count", At(Fault::Lose, "0C3"),
         {" [MAIN] ---pack repeat (pack end)"}},
        {"the closing line lost: no echo", At(Fault::Lose, "0*E"),
         {" [MAIN] ; ===PacketSendError===", " [MAIN] ; ===    repeat     ==="}},
    };
    for (const Case& c : cases) {
        link.sim.ClearLog();
        Log.ClearComLog();
        // Gives the unit an answered line that is no closing line, so the echo to the query cannot
        // pass for this packet's.
        SendCommand("0?");
        // Takes that extra line out of the lists compared below.
        link.sim.ClearLog();
        link.sim.Inject(c.fault);
        EXPECT_EQ(SendAll(Join({Cs('0', 5), {"0@"}}), SendCommand), "0 0 0 0 0 0") << c.name;
        const auto packet = Packet('0', Cs('0', 5));
        // The received list also holds the line that the fault took away, which is why the first
        // packet is expected whole.
        EXPECT_EQ(link.sim.Received(), Join({packet, {"!0>"}, packet, {"!0@"}})) << c.name;
        EXPECT_EQ(link.sim.Executed(), Join({Cs('0', 5), {"0@"}})) << c.name;
        for (const std::string& line : c.comLines) EXPECT_EQ(CountComLines(line), 1) << c.name << line;
    }
}

// The echo names the closing line whole: that of a full packet of 50 before
// ("0*E50") is not that of a packet of 5 whose closing line was lost, which
// the unit never ran and must be sent again.
TEST_F(PacketTest, AnEarlierClosingLineThatBeginsAlikeIsNotThisPacketsEcho) {
    Glob.PackLen = 50;
    std::vector<std::string> full;
    std::string accepted;
    for (int i = 1; i <= 50; ++i) {
        // Gives "0C11" to "0C150", none of which equals a command of the second packet, so the
        // counts below belong to that packet alone.
        full.push_back("0C1" + std::to_string(i));
        accepted += i == 1 ? "0" : " 0";
    }
    // The fiftieth command closes the full packet, which goes at once.
    EXPECT_EQ(SendAll(full, SendCommand), accepted);
    // The test means nothing unless "0*E50" is the last closing line the unit knows.
    ASSERT_EQ(link.sim.Received().back(), "!0*E50");
    link.sim.Inject(At(Fault::Lose, "0*E5"));
    const std::vector<std::string> five = {"0C21", "0C22", "0C23", "0C24", "0C25"};
    EXPECT_EQ(SendAll(Join({five, {"0@"}}), SendCommand), "0 0 0 0 0 0");
    // Taking "0*E50" for an echo of "0*E5" would leave these at 0, since the first sending lost
    // its closing line.
    for (const std::string& block : five) EXPECT_EQ(link.sim.ExecutionCount(block), 1) << block;
    EXPECT_EQ(CountComLines(" [MAIN] ; ===PacketSendError==="), 1);
}

TEST_F(PacketTest, FinalFailureEndsTheCallAndTheFailedPacketIsNotExtended) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("C", [](sim::Unit&, const std::string& args) {
            return args == "9" ? sim::Reply::Error(5) : sim::Reply::Ok();
        });
    });
    // The refusal is final after the one query seen below. The scripted operator answers the
    // message box that a final failure opens.
    Glob.ErrorMaxAtempts = 1;
    ComErrReport = 1;
    test::ScriptedOperator op;
    op.Then(1, {}, "TTolvMsgDialog");
    OperatorScope scope(op);

    const std::vector<std::string> commands = {"0C1", "0C9", "0C3", "0C4", "0C5"};
    // Error 5 belongs to C9 but is returned by the call that closed the packet, whose own "0@" is
    // not sent.
    EXPECT_EQ(SendAll(Join({commands, {"0@"}}), SendCommand), "0 0 0 0 0 5");
    EXPECT_TRUE(Halted);
    // Refused, the packet is not sent again: C1 ran before the refusal.
    EXPECT_EQ(link.sim.Received(), Join({Packet('0', commands), {"!0>"}}));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text.substr(0, op.questions[0].text.find('\r')),
              "Chyba komunikace: Parametr mimo rozsah.");

    // The failed five must be gone: joined to them, C6 and C7 would make a packet of seven with
    // framing lines, whereas two commands go out singly.
    link.sim.ClearLog();
    EXPECT_EQ(SendAll({"0C6", "0C7", "0@"}, SendCommand), "0 0 0");
    EXPECT_EQ(link.sim.Received(), (std::vector<std::string>{"!0C6", "!0C7", "!0@"}));
}

// A unit that refuses one command of a packet stops there, after running
// the ones before it: the packet sent again would run them twice (a
// relative move twice its length). Only a packet the unit did not get whole
// (refused as incomplete, nothing of it run) goes again.
TEST_F(PacketTest, APacketTheUnitRefusedIsNotSentAgain) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("V", [](sim::Unit&, const std::string& args) {
            return args == "0" ? sim::Reply::Error(5) : sim::Reply::Ok();
        });
    });
    struct Case {
        const char* name;
        std::vector<Fault> faults;
    };
    const Case cases[] = {
        {"refusal answered", {}},
        {"refusal answered, the first query's answer lost", {At(Fault::Drop, "0>")}},
    };
    const std::vector<std::string> commands = {"0C1", "0C2", "0V0", "0C4", "0C5"};
    for (const Case& c : cases) {
        Glob.ErrorMaxAtempts = 3;
        ComErrReport = 1;
        // A new operator for each row, so that the number of questions below is that of this row.
        test::ScriptedOperator op;
        op.Then(1, {}, "TTolvMsgDialog");
        OperatorScope scope(op);
        link.sim.ClearLog();
        // The counts are compared as a difference, so that only what this row ran is judged.
        std::map<std::string, int> before = link.sim.ExecutionCounts();
        for (const Fault& f : c.faults) link.sim.Inject(f);

        EXPECT_EQ(SendAll(Join({commands, {"0@"}}), SendCommand), "0 0 0 0 0 5") << c.name;
        EXPECT_TRUE(Halted) << c.name;
        std::map<std::string, int> after = link.sim.ExecutionCounts();
        for (const char* block : {"0C1", "0C2"}) EXPECT_EQ(after[block] - before[block], 1) << c.name << block;
        const std::vector<std::string> received = link.sim.Received();
        // One closing line means one sending. The second row shows that a lost query answer does
        // not change this: the query is repeated, not the packet.
        EXPECT_EQ(std::count(received.begin(), received.end(), "!0*E5"), 1) << c.name;
        EXPECT_EQ(CountComLines(" [MAIN] ---pack repeat (pack end)"), 0) << c.name;
        ASSERT_EQ(op.questions.size(), 1u) << c.name;
        EXPECT_EQ(op.questions[0].text.substr(0, op.questions[0].text.find('\r')),
                  "Chyba komunikace: Parametr mimo rozsah.")
            << c.name;
        Log.ClearComLog();
    }
}

// A packet answered busy is sent again and that answer is lost; the repeat
// queries that follow are lost or garbled in bursts (every try of one query
// lost with it): a query that tells nothing is no echo of another line, so
// the packet, which ran, is asked about again, never sent a third time. It
// runs once; a give-up is latched only when the asking runs out.
TEST_F(PacketTest, AQueryThatTellsNothingNeverSendsAPacketAgain) {
    struct Case {
        const char* name;
        std::vector<Fault::Kind> queries;  // what meets each repeat query's answer, in order
        bool ranOut;                       // every query failed: the fate stays unknown
    };
    // Enough losses to use up all tries of one query: with a limit of 3 attempts, five in a row.
    const std::vector<Fault::Kind> burst(static_cast<size_t>(Glob.ErrorMaxAtempts) + 2, Fault::Drop);
    std::vector<Fault::Kind> garbled = burst;
    // Positions 1 and 3 need a burst of at least four, so the attempt limit must not be below 2
    // here.
    garbled[1] = garbled[3] = Fault::Garble;
    std::vector<Fault::Kind> twoBursts = burst;
    twoBursts.insert(twoBursts.end(), garbled.begin(), garbled.end());
    std::vector<Fault::Kind> every;
    // One burst more than the attempt limit, so that the asking itself runs out: with a limit of
    // 3, four bursts of five losses.
    for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) every.insert(every.end(), burst.begin(), burst.end());
    const Case cases[] = {
        {"one query lost with all its tries", burst, false},
        {"lost and garbled", garbled, false},
        {"two such queries", twoBursts, false},
        {"every query", every, true},
    };
    ComErrReport = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedOperator op;
        // The message box is expected in the last row alone. Done() below fails if the answer was
        // left unused.
        if (c.ranOut) op.Then(1, {}, "TTolvMsgDialog");
        OperatorScope scope(op);
        ClearGiveUp();
        link.sim.ClearLog();
        // The order matters: the first sending meets the busy answer, and the second, which the
        // unit runs, loses its answer.
        link.sim.Inject(At(Fault::Busy, "0*E"));
        link.sim.Inject(At(Fault::Drop, "0*E"));
        for (Fault::Kind kind : c.queries) link.sim.Inject(At(kind, "0>"));
        const std::vector<std::string> blocks = Cs('0', 6);
        SendAll(blocks, SendCommand);
        SendCommand("0@");
        // Faults that met no query must not wait for the next row.
        link.sim.ClearFaults();
        for (const std::string& block : blocks) EXPECT_EQ(link.sim.ExecutionCount(block), 1) << block;
        EXPECT_EQ(GiveUpLatched(), c.ranOut);
        EXPECT_TRUE(op.Done());
        // Drops whatever is still gathered, so that it cannot join the next row's six commands.
        PacketPos = 0;
    }
    ClearGiveUp();
    ComErrReport = 0;
}

TEST_F(PacketTest, SingleSendFailureReturnsItsCode) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("C", [](sim::Unit&, const std::string& args) {
            return args == "9" ? sim::Reply::Error(7) : sim::Reply::Ok();
        });
    });
    // With no further attempts allowed, a single query follows the refusal. C1 has run by then, C3
    // and "0@" are never sent, and the code 7 comes back from the closing call.
    Glob.ErrorMaxAtempts = 0;
    EXPECT_EQ(SendAll({"0C1", "0C9", "0C3", "0@"}, SendCommand), "0 0 0 7");
    EXPECT_TRUE(Halted);
    EXPECT_EQ(link.sim.Received(), (std::vector<std::string>{"!0C1", "!0C9", "!0>"}));
}

TEST_F(PacketTest, Ip2RetrievesButNeverSendsAPacketAgain) {
    Glob.Ip2Adr = '1';
    // On this channel one further attempt means a second query, with one wait of 50 counted by the
    // clock. The packet itself goes out once, even though it failed.
    Glob.ErrorMaxAtempts = 1;
    link.sim.Edit([](sim::UnitSim& s) {
        sim::Unit& unit = s.AddUnit('1');
        unit.On("C", [](sim::Unit&, const std::string& args) {
            return args == "9" ? sim::Reply::Error(5) : sim::Reply::Ok();
        });
        unit.On("@", [](sim::Unit&, const std::string&) { return sim::Reply::Ok(); });
    });
    const std::vector<std::string> refused = {"1C1", "1C9", "1C3", "1C4", "1C5"};
    EXPECT_EQ(SendAll(Join({refused, {"1@"}}), SendCommandIp2), "0 0 0 0 0 5");
    EXPECT_TRUE(Halted);
    EXPECT_EQ(link.sim.Received(), Join({Packet('1', refused), {"!1>", "!1>"}}));
    EXPECT_EQ(clock.Count(50), 1);

    link.sim.ClearLog();
    // The second half loses an answer while the interrupt is up. One query recovers it, "1@" still
    // goes out, and the interrupt lands in this channel's own flag, not in that of the main one.
    link.sim.SetInterrupt('1', true);
    link.sim.Inject(At(Fault::Drop, "1*E"));
    EXPECT_EQ(SendAll(Join({Cs('1', 5), {"1@"}}), SendCommandIp2), "0 0 0 0 0 0");
    EXPECT_TRUE(IntrPendingIp2);
    EXPECT_FALSE(IntrPending);
    EXPECT_EQ(link.sim.Received(), Join({Packet('1', Cs('1', 5)), {"!1>", "!1@"}}));
}

}  // namespace
}  // namespace tolvex
