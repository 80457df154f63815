/*
 * Feeds lines straight to UnitSim::HandleLine, with no transport between, and checks both the
 * answers and the records the simulator keeps: lines received, commands executed, counts and
 * faults injected. Each case has a simulator of its own, with a unit at address 0 to which a test
 * adds the commands it needs through Edit and On. Faults are queued with Inject or drawn at set
 * rates, and act on the lines that follow. An answer begins with one hex digit, the result code
 * plus 8 while an interrupt is pending.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// The answer line as sent, without its CR; "-" when nothing is sent.
std::string Send(UnitSim& sim, const std::string& line) {
    Output out = sim.HandleLine(line);
    if (out.bytes.empty()) return "-";
    // Checks the closing CR of each answer that passes through here, before cutting it off. The
    // empty case has to leave first, since back() needs a character.
    EXPECT_EQ(out.bytes.back(), '\r');
    return out.bytes.substr(0, out.bytes.size() - 1);
}

// The sum covers the comma too: for "!0?," it is 21 + 30 + 3F + 2C = BC in hex, the literal used
// in the framing cases, which ties SimChecksum to a value not computed by it.
std::string Sum(const std::string& text) { return text + "," + SimChecksum(text + ","); }

// The text with a checksum one above the right one, worked out here on its own.
std::string WrongSum(const std::string& text) {
    unsigned sum = 0;
    // As unsigned char, a byte above 7F adds its value instead of a negative number.
    for (unsigned char c : text + ",") sum += c;
    char hex[3];
    // The mask lets FF wrap to 00 and keeps the sum to the two digits hex has room for. "0,SIM
    // 1.0," adds up to 0x220, so the right sum is 20 and this gives 21.
    std::snprintf(hex, sizeof hex, "%02X", (sum + 1) & 0xFF);
    return text + "," + hex;
}

TEST(UnitSim, FramesAnswersByTheUnitsState) {
    struct Case {
        const char* name;
        std::function<void(Unit&)> setup;
        std::string line;
        std::string answer;
    };
    // A switch of the checksum mode already holds for its own answer: "%+" is answered with a sum,
    // "%-" without one. In checksum mode a missing sum is refused with 2 just as a wrong one (BD
    // for BC) is. "B" is the error 3 with the interrupt bit 8.
    const Case cases[] = {
        {"plain", {}, "!0?", "0,SIM 1.0"},
        {"identification", [](Unit& u) { u.id = "A1B2"; }, "!0Q", "0,A1B2"},
        {"summed line in checksum mode", [](Unit& u) { u.checksum = true; }, "!0?,BC", Sum("0,SIM 1.0")},
        {"plain line in checksum mode", [](Unit& u) { u.checksum = true; }, "!0?", Sum("2")},
        {"wrong sum in checksum mode", [](Unit& u) { u.checksum = true; }, "!0?,BD", Sum("2")},
        {"unknown command", {}, "!0Z", "3"},
        {"interrupt bit", [](Unit& u) { u.interruptPending = true; }, "!0?", "8,SIM 1.0"},
        {"interrupt bit on an error", [](Unit& u) { u.interruptPending = true; }, "!0Z", "B"},
        {"leading LF", [](Unit& u) { u.leadingLf = true; }, "!0?", "\n0,SIM 1.0"},
        {"nobody at the address", {}, "!5?", "-"},
        {"noise", {}, "0?", "-"},
        {"checksum on", {}, "!0%+", Sum("0")},
        {"checksum off, summed form", [](Unit& u) { u.checksum = true; }, Sum("!0%-"), "0"},
        {"bad checksum switch", {}, "!0%x", "4"},
    };
    for (const Case& c : cases) {
        UnitSim sim;
        // Cases without a setup hold an empty function, and calling that would throw.
        if (c.setup) c.setup(sim.Main());
        EXPECT_EQ(Send(sim, c.line), c.answer) << c.name;
    }
}

TEST(UnitSim, RepeatQueryEchoesTheLastExchangeWithoutItsChecksum) {
    UnitSim sim;
    sim.Inject(Fault::Drop);
    EXPECT_EQ(Send(sim, "!0Q"), "-");
    // The dropped answer was lost only on the way: the unit ran the command and can still tell its
    // result, which is how a sender learns that it need not repeat the line.
    EXPECT_EQ(Send(sim, "!0>"), "0,!0Q=0,10000001");
    EXPECT_EQ(Send(sim, "!0>"), "0,!0Q=0,10000001");  // the query itself is not an exchange
    sim.SetChecksum('0', true);
    EXPECT_EQ(Send(sim, Sum("!0?")), Sum("0,SIM 1.0"));
    // The sums of the line and of its answer are both left out of the echo; one new sum covers the
    // whole.
    EXPECT_EQ(Send(sim, Sum("!0>")), Sum("0,!0?=0,SIM 1.0"));
    EXPECT_EQ(sim.Executed(), (std::vector<std::string>{"0Q", "0?"}));
}

TEST(UnitSim, FaultsChangeTheAnswersOfMatchingLinesInOrder) {
    UnitSim sim;
    int executions = 0;
    sim.Edit([&](UnitSim& s) {
        s.Main().On("V", [&](Unit&, const std::string& args) {
            // Counts the real runs, to tell a fault that keeps the command from running from one
            // that only spoils its answer.
            ++executions;
            return args == "100" ? Reply::Ok() : Reply::Error(5);
        });
    });
    sim.Inject(Fault{Fault::Busy, 0, {}, "0V"});
    sim.Inject(Fault::Garble);
    sim.Inject(Fault{Fault::Raw, 0, "0,5,XY"});
    sim.Inject(Fault::WrongChecksum);
    sim.Inject(Fault{Fault::Delay, 250});
    sim.Inject(Fault::Close);

    // The Garble behind it names no command and could take this line, yet the answer is whole: the
    // fault at the head of the queue holds back those after it until its own line comes.
    EXPECT_EQ(Send(sim, "!0?"), "0,SIM 1.0");  // the busy fault waits for its command
    EXPECT_EQ(Send(sim, "!0V100"), "1");
    EXPECT_EQ(executions, 0);
    // Garble spoils the answer after the command has run, so the count goes up; under Busy it
    // stayed at 0.
    EXPECT_EQ(Send(sim, "!0V100"), "G");
    EXPECT_EQ(executions, 1);
    EXPECT_EQ(Send(sim, "!0V7"), "0,5,XY");
    EXPECT_EQ(Send(sim, "!0?"), WrongSum("0,SIM 1.0"));
    Output delayed = sim.HandleLine("!0Q");
    EXPECT_EQ(delayed.delayMs, 250);
    EXPECT_EQ(delayed.bytes, "0,10000001\r");
    Output closed = sim.HandleLine("!0Q");
    EXPECT_TRUE(closed.close);
    EXPECT_TRUE(closed.bytes.empty());
    // The six faults are used up, so the command answers for itself again.
    EXPECT_EQ(Send(sim, "!0V100"), "0");

    std::vector<Exchange> log = sim.Log();
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[1].line, "!0V100");
    EXPECT_EQ(log[1].answer, "1");
    // The line met by Close stays in the log, with an empty answer.
    EXPECT_EQ(log[6].answer, "");
}

// A split answer: its first characters now, the rest later; the unit's log
// shows the whole answer it gave.
TEST(UnitSim, SplitAnswerLeavesInTwoPieces) {
    struct Case {
        int at;
        std::string first, rest;
    };
    // "0,SIM 1.0" and its CR are ten bytes. A place of 0 cuts them in the middle, 5 and 5; one
    // beyond the end, such as 40, still keeps the CR back for the second piece.
    const Case cases[] = {{2, "0,", "SIM 1.0\r"}, {0, "0,SIM", " 1.0\r"}, {40, "0,SIM 1.0", "\r"}};
    for (const Case& c : cases) {
        UnitSim sim;
        Fault f{Fault::Split, 300};
        f.at = c.at;
        sim.Inject(f);
        const Output out = sim.HandleLine("!0?");
        EXPECT_EQ(out.bytes, c.first) << c.at;
        EXPECT_EQ(out.rest, c.rest) << c.at;
        EXPECT_EQ(out.restDelayMs, 300) << c.at;
        EXPECT_EQ(sim.Log().back().answer, "0,SIM 1.0") << c.at;
    }
}

TEST(UnitSim, UnitsAnswerOnlyToTheirAddress) {
    UnitSim sim;
    sim.Edit([](UnitSim& s) { s.AddUnit('3').version = "DIO"; });
    // The interrupt belongs to unit 3 alone: its digit becomes 8 while unit 0 still answers 0.
    sim.SetInterrupt('3', true);
    EXPECT_EQ(Send(sim, "!3?"), "8,DIO");
    EXPECT_EQ(Send(sim, "!0?"), "0,SIM 1.0");
    EXPECT_EQ(sim.Received(), (std::vector<std::string>{"!3?", "!0?"}));
    sim.ClearLog();
    EXPECT_TRUE(sim.Received().empty());
}

TEST(UnitSim, PacketsRunWholeAndAnswerOnceAtTheirClosingLine) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<Fault> faults;
        std::string answers;  // one per line, "-" for none, joined by " "
        std::vector<std::string> executed;
        std::string repeat;   // the answer to "!0>" afterwards
    };
    // The lines of a packet are held without an answer until "*E" gives their number; a wrong
    // number is answered with 2 and runs nothing. A refused line stops the rest: C1 and C9 run, C3
    // does not, and the 5 of C9 is the answer. In the last case the closing count of 0 would fit
    // if the damaged line were merely skipped; the 2 shows that the damage itself fails the
    // packet.
    const Case cases[] = {
        {"whole", {"!0*S", "!0C1", "!0C2", "!0*E2"}, {}, "- - - 0", {"0C1", "0C2"}, "0,!0*E2=0"},
        {"count differs", {"!0*S", "!0C1", "!0*E2"}, {}, "- - 2", {}, "0,!0*E2=2"},
        {"line lost", {"!0*S", "!0C1", "!0C2", "!0*E2"}, {Fault{Fault::Lose, 0, {}, "0C2"}}, "- - - 2", {}, ""},
        {"busy", {"!0*S", "!0C1", "!0*E1"}, {Fault{Fault::Busy, 0, {}, "0*E"}}, "- - 1", {}, "0,!0*E1=1"},
        {"answer dropped", {"!0*S", "!0C1", "!0*E1"}, {Fault{Fault::Drop, 0, {}, "0*E"}}, "- - -", {"0C1"},
         "0,!0*E1=0"},
        {"refused line ends it", {"!0*S", "!0C1", "!0C9", "!0C3", "!0*E3"}, {}, "- - - - 5", {"0C1", "0C9"}, ""},
        {"closing without opening", {"!0*E1"}, {}, "3", {}, ""},
        {"summed lines", {Sum("!0*S"), Sum("!0C1"), Sum("!0*E1")}, {}, "- - " + Sum("0"), {"0C1"}, ""},
        {"damaged line", {Sum("!0*S"), "!0C1,00", Sum("!0*E0")}, {}, "- - " + Sum("2"), {}, ""},
    };
    for (const Case& c : cases) {
        UnitSim sim;
        sim.Edit([&](UnitSim& s) {
            // A comma in the first line marks a case with sums, so its lines and answers are in
            // checksum mode.
            s.Main().checksum = c.lines[0].find(',') != std::string::npos;
            s.Main().On("C", [](Unit&, const std::string& args) {
                return args == "9" ? Reply::Error(5) : Reply::Ok();
            });
        });
        for (const Fault& f : c.faults) sim.Inject(f);
        std::string answers;
        for (const std::string& line : c.lines) answers += (answers.empty() ? "" : " ") + Send(sim, line);
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_EQ(sim.Executed(), c.executed) << c.name;
        // An empty text means that the repeat query is not checked, not that an empty answer is
        // expected.
        if (!c.repeat.empty()) {
            EXPECT_EQ(Send(sim, "!0>"), c.repeat) << c.name;
        }
    }
}

TEST(UnitSim, RepeatQueryEndsAnOpenPacket) {
    UnitSim sim;
    sim.Edit([](UnitSim& s) { s.Main().On("C", [](Unit&, const std::string&) { return Reply::Ok(); }); });
    EXPECT_EQ(Send(sim, "!0?"), "0,SIM 1.0");
    EXPECT_EQ(Send(sim, "!0*S"), "-");
    EXPECT_EQ(Send(sim, "!0C1"), "-");
    // The query reports the exchange before the packet and throws away the C1 held in it; the C1
    // sent next is answered at once and is the one that ran.
    EXPECT_EQ(Send(sim, "!0>"), "0,!0?=0,SIM 1.0");
    EXPECT_EQ(Send(sim, "!0C1"), "0");
    EXPECT_EQ(sim.Executed(), (std::vector<std::string>{"0?", "0C1"}));
}

}  // namespace
}  // namespace tolvex::sim

namespace tolvex::sim {
namespace {

// Random faults come from the seed: the same lines meet the same faults in
// another run, busy never answers the repeat query, and each kind comes
// about as often as asked.
TEST(UnitSim, FaultRatesRepeatFromTheirSeed) {
    FaultRates rates;
    // The rates are in percent of the lines.
    rates.drop = rates.garble = rates.busy = 10;
    rates.delay = 5;
    rates.delayMs = 100;
    rates.delayMaxMs = 300;
    rates.seed = 42;
    auto run = [&rates](uint32_t seed) {
        UnitSim sim;
        FaultRates r = rates;
        r.seed = seed;
        sim.SetFaultRates(r);
        std::string answers;
        for (int i = 0; i < 2000; ++i) {
            // The first line has the number 0, so even numbers are repeat queries and odd ones
            // "!0?"; the check of the busy faults below rests on this.
            Output out = sim.HandleLine(i % 2 ? "!0?" : "!0>");
            answers += out.bytes.empty() ? "-" : out.bytes.substr(0, 1);
            if (out.delayMs) {
                EXPECT_GE(out.delayMs, 100);
                EXPECT_LE(out.delayMs, 300);
            }
        }
        return std::pair{answers, sim.Injected()};
    };
    const auto [answers, injected] = run(42);
    EXPECT_EQ(run(42).first, answers);
    EXPECT_NE(run(43).first, answers);
    std::map<Fault::Kind, int> kinds;
    for (const InjectedFault& f : injected) {
        ++kinds[f.kind];
        if (f.kind == Fault::Busy) { EXPECT_EQ(f.exchange % 2, 1u) << "busy on a repeat query"; }
    }
    // 10 percent of 2000 lines are 200, 5 percent are 100; busy has only the 1000 odd lines to act
    // on, hence 100. The margins are about four standard deviations or more.
    EXPECT_NEAR(kinds[Fault::Drop], 200, 60);
    EXPECT_NEAR(kinds[Fault::Garble], 200, 60);
    EXPECT_NEAR(kinds[Fault::Delay], 100, 40);
    EXPECT_NEAR(kinds[Fault::Busy], 100, 40) << "on half of the lines";
    EXPECT_EQ(kinds[Fault::WrongChecksum], 0);
}

TEST(UnitSim, CountsHowOftenEachCommandTookEffect) {
    UnitSim sim;
    int busy = 1;
    sim.Edit([&busy](UnitSim& s) {
        s.Main().On("V", [&busy](Unit&, const std::string& args) {
            if (args != "1") return Reply::Error(5);
            // The command itself reports busy once, without an injected fault; that run must not
            // count as having taken effect either.
            return busy-- > 0 ? Reply{1, {}, false} : Reply::Ok();
        });
    });
    sim.Inject(Fault::Drop);
    sim.Inject(Fault{Fault::Busy, 0, {}, "0Q"});
    for (const char* line : {"!0?", "!0?", "!0Q", "!0Q", "!0>", "!0Z", "!0V1", "!0V1", "!0V2"}) sim.HandleLine(line);
    EXPECT_EQ(sim.ExecutionCounts(), (std::map<std::string, int>{{"0?", 2}, {"0Q", 1}, {"0V1", 1}}))
        << "the answer lost still counts; the busy, refused and unknown ones do not";
    EXPECT_EQ(sim.ExecutionCount("0?"), 2);
    EXPECT_EQ(sim.ExecutionCount("0Z"), 0);
    // Two "0?", one "0Q", two "0V1" and the refused "0V2"; the injected busy, the repeat query and
    // the unknown "0Z" never reach a command.
    EXPECT_EQ(sim.Executed().size(), 6u) << "the table ran for each known command the unit took up";
    sim.ClearLog();
    EXPECT_TRUE(sim.ExecutionCounts().empty());
}

TEST(UnitSim, BoundedRecordKeepsTheLatestExchangesAndEveryCount) {
    UnitSim sim;
    sim.Edit([](UnitSim& s) { s.Main().On("V", [](Unit&, const std::string&) { return Reply::Ok(); }); });
    sim.KeepLastExchanges(3);
    sim.Inject(Fault{Fault::Drop, 0, {}, "0V9"});
    for (int i = 0; i < 10; ++i) sim.HandleLine("!0V" + std::to_string(i));
    const std::vector<std::string> received = sim.Received();
    ASSERT_GE(received.size(), 3u);
    // Old entries may stay for a while beyond the bound of 3, so between 3 and 5 of the ten lines
    // are accepted.
    EXPECT_LT(received.size(), 6u) << "the record stays within twice its bound";
    EXPECT_EQ(received.back(), "!0V9");
    EXPECT_EQ(sim.Log().back().line, "!0V9");
    EXPECT_EQ(sim.Executed().back(), "0V9");
    EXPECT_LT(sim.Executed().size(), 6u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sim.ExecutionCount("0V" + std::to_string(i)), 1) << i;
    ASSERT_EQ(sim.Injected().size(), 1u);
    // Numbered from 0 over the ten lines, though the first ones have left the record.
    EXPECT_EQ(sim.Injected()[0].exchange, 9u) << "a fault keeps its place among all the lines received";
}

TEST(UnitSim, MeasuresTheTimeSpentAnsweringOnlyWhenAsked) {
    UnitSim sim;
    for (int i = 0; i < 2000; ++i) sim.HandleLine("!0?");
    EXPECT_EQ(sim.HandleCpuSeconds(), 0.0);
    sim.MeasureCpu(true);
    // Many lines, so that the time adds up to something the clock can show.
    for (int i = 0; i < 2000; ++i) sim.HandleLine("!0?");
    EXPECT_GT(sim.HandleCpuSeconds(), 0.0);
    EXPECT_EQ(sim.Received().size(), 4000u) << "without a bound the whole record stays";
}

}  // namespace
}  // namespace tolvex::sim
