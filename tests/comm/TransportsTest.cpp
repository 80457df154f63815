/*
 * Drives the link layer against simulated units: single lines, the switch of checksum mode, the
 * identity check, and the opening and closing of ports. Every case builds its own SimLink, whose
 * destructor puts Glob, the link flags and the statistics back, so table cases do not inherit
 * settings from each other. What the program sent is judged from the simulator's list of received
 * lines, what it concluded from return values and the link's globals.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/Log.h"
#include "comm/Checksum.h"
#include "comm/ComStats.h"
#include "comm/LinkState.h"
#include "comm/Transports.h"
#include "machine/MachineFlags.h"
#include "platform/Clock.h"
#include "SimLink.h"

namespace tolvex {
namespace {

using sim::Fault;

// The checksum covers the comma in front of it, so the comma is added before the sum is taken:
// "!0?" becomes "!0?,BC", as 21, 30, 3F and 2C hex add up to BC.
std::string Summed(const std::string& line) { return line + "," + LineChecksumHex(line + ","); }

// The program's clock stands while the simulator has not yet dealt with
// every line the program wrote, and runs with the wall clock once it has: a
// loaded machine that is slow to carry a line and its answer lets no
// time-out run out, and only an answer the simulator held back is waited
// for the program's whole time-out. The simulator's thread, which keeps its
// units on the program's clock, sees the last reading the program made.
class AnsweredLinesClock final : public ClockSource {
public:
    explicit AnsweredLinesClock(sim::UnitSim& sim)
        : sim_(sim), owner_(std::this_thread::get_id()), lastReal_(RealMs()) {
        ResetTickCounter();
        SetClockSource(this);
        // CmdCnt moves only while statistics are on, so they go on before the two baselines are
        // taken. Lines from before the clock existed then count on neither side.
        ComStats.Enable = 1;
        written_ = ComStats.CmdCnt;
        handled_ = sim_.Log().size();
    }
    ~AnsweredLinesClock() override {
        SetClockSource(nullptr);
        ResetTickCounter();
    }
    AnsweredLinesClock(const AnsweredLinesClock&) = delete;
    AnsweredLinesClock& operator=(const AnsweredLinesClock&) = delete;

    uint32_t NowMs32() override {
        // The simulator's thread gets the stored reading and must not go further: lastReal_ and
        // standing_ are plain fields that belong to the owner's thread.
        if (std::this_thread::get_id() != owner_) return reading_;
        const int64_t real = RealMs();
        const auto lines = static_cast<size_t>(ComStats.CmdCnt - written_);
        // Fewer lines logged than written means one is still on its way, so the time since the
        // last call is taken out. With a line out and calls at real 5000 and 5040, standing_ grows
        // by 40 and the reading stays the same.
        if (sim_.Log().size() - handled_ < lines) standing_ += real - lastReal_;
        lastReal_ = real;
        reading_ = static_cast<uint32_t>(1000 + real - standing_ + slept_);
        return reading_;
    }
    void SleepMs(uint32_t ms) override { slept_ += ms; }

private:
    static int64_t RealMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    sim::UnitSim& sim_;
    std::thread::id owner_;
    int64_t written_ = 0;
    size_t handled_ = 0;
    int64_t lastReal_;
    int64_t standing_ = 0;
    int64_t slept_ = 0;
    std::atomic<uint32_t> reading_{1000};
};

TEST(Transports, LineOverTcp) {
    test::SimLink link;
    link.UseTcp();
    ASSERT_TRUE(LanOpen(Glob.LanNameIP, Glob.LanPort));
    ComWriteRaw("!0Q\r");
    std::string text;
    ASSERT_TRUE(ComReadLine(1000, text));
    EXPECT_EQ(text, "0,10000001");
    EXPECT_EQ(link.sim.Received(), std::vector<std::string>{"!0Q"});
}

TEST(Transports, WritesAreCountedOnlyWhileStatisticsAreOn) {
    test::SimLink link;
    link.UseTcp();
    ASSERT_TRUE(LanOpen(Glob.LanNameIP, Glob.LanPort));
    ComWriteRaw("!0?\r");
    EXPECT_EQ(ComStats.CmdCnt, 0);
    ComStats.Enable = 1;
    ComWriteRaw("!0?\r");
    ComWriteRaw("!0Q\r");
    EXPECT_EQ(ComStats.CmdCnt, 2);
    EXPECT_EQ(ComStats.CharCnt, 10);
}

// A transport number with no link behind it must fail the read and leave the caller's text as it
// was.
TEST(Transports, UnknownTransportReadsNothing) {
    test::SimLink link;
    Glob.ComTransport = 0;
    ComWriteRaw("!0?\r");
    std::string text = "kept";
    EXPECT_FALSE(ComReadLine(5000, text));
    EXPECT_EQ(text, "kept");
}

TEST(Transports, ConnectSwitchesEveryUnitToTheConfiguredChecksumModeAndPings) {
    struct Case {
        bool checkSum;
        bool unitStartsWith;
    };
    const Case cases[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        test::SimLink link;
        link.UseTcp();
        link.sim.SetChecksum('0', c.unitStartsWith);
        link.sim.Edit([](sim::UnitSim& s) { s.AddUnit('3'); });
        link.sim.SetChecksum('3', c.unitStartsWith);
        Glob.CheckSum = c.checkSum;
        Glob.DIo1Adr = '3';
        OutputByteIp1 = 0;
        HaltRequest = true;
        LinkOpen = true;
        ASSERT_TRUE(ComConnect()) << c.checkSum << c.unitStartsWith;
        EXPECT_EQ(link.sim.Checksum('0'), c.checkSum);
        EXPECT_EQ(link.sim.Checksum('3'), c.checkSum);
        EXPECT_EQ(OutputByteIp1, 255);
        EXPECT_FALSE(HaltRequest);

        const std::string s = c.checkSum ? "+" : "-";
        std::vector<std::string> expected;
        // Each unit gets the command twice plain and twice with a checksum, so one starting in
        // either mode is sent a form it takes. The main unit comes first, then the one at DIo1Adr,
        // and a single ping in the new mode ends the list: nine lines in all.
        for (std::string unit : {"0", "3"}) {
            std::string plain = "!" + unit + "%" + s;
            expected.insert(expected.end(), {plain, plain, Summed(plain), Summed(plain)});
        }
        expected.push_back(c.checkSum ? "!0?,BC" : "!0?");
        EXPECT_EQ(link.sim.Received(), expected);
        EXPECT_EQ(LastAnswer, "0,SIM 1.0");
    }
}

// In these cases the result follows the last of the four lines. Lost or garbled, it gives false
// even when the first summed line got through, while losses among the earlier lines are made up
// for.
TEST(Transports, ChecksumModeCountsWhenEachPairHasAnAnsweredLine) {
    // Faults on the four lines in order: which of them stay unanswered.
    struct Case {
        const char* name;
        std::vector<Fault::Kind> plan;
        bool switched;
    };
    const Case cases[] = {
        {"all answered", {}, true},
        {"only the first plain and the second summed", {Fault::Pass, Fault::Drop, Fault::Drop}, true},
        {"both summed lines lost", {Fault::Pass, Fault::Pass, Fault::Drop, Fault::Drop}, false},
        {"second summed lost", {Fault::Pass, Fault::Pass, Fault::Pass, Fault::Drop}, false},
        {"first plain lost", {Fault::Drop}, true},
        {"second summed garbled", {Fault::Pass, Fault::Pass, Fault::Pass, Fault::Garble}, false},
    };
    for (const Case& c : cases) {
        test::SimLink link;
        link.UseTcp();
        for (auto k : c.plan) link.sim.Inject(k);
        ASSERT_TRUE(LanOpen(Glob.LanNameIP, Glob.LanPort));
        // Four lines use four command numbers, answered or not: 254 + 4 is 258, which wraps at 256
        // to 2.
        CmdIndex = 254;
        const AnsweredLinesClock clock(link.sim);
        EXPECT_EQ(SetUnitChecksumMode('0', true), c.switched) << c.name;
        EXPECT_EQ(CmdIndex, 2) << c.name;
        EXPECT_EQ(link.sim.Received().size(), 4u) << c.name;
    }
}

// Address 'N' counts as success without a line sent or a command number used.
TEST(Transports, UnusedUnitIsSkipped) {
    test::SimLink link;
    link.UseTcp();
    ASSERT_TRUE(LanOpen(Glob.LanNameIP, Glob.LanPort));
    EXPECT_TRUE(SetUnitChecksumMode('N', true));
    EXPECT_EQ(CmdIndex, 0);
    EXPECT_TRUE(link.sim.Received().empty());
}

TEST(Transports, IdentityLockAcceptsOnlyTheStoredUnit) {
    struct Case {
        std::string unitId;
        bool connected;
    };
    // A unit that reports an empty identity is refused just like one with another number.
    const Case cases[] = {{"10000001", true}, {"10000002", false}, {"", false}};
    for (const Case& c : cases) {
        test::SimLink link;
        link.UseTcp();
        link.sim.SetIdentity(c.unitId);
        Glob.AutoDetectIdLock = true;
        Glob.UnitID = "10000001";
        LinkOpen = true;
        EXPECT_EQ(ComConnect(), c.connected) << c.unitId;
        EXPECT_TRUE(ClientSocket.Active());  // the port is open either way
        EXPECT_EQ(link.sim.Received().back(), "!0Q");
    }
}

TEST(Transports, ConnectFailsWhenTheMainUnitDoesNotAnswerThePing) {
    test::SimLink link;
    link.UseTcp();
    // The fault meets only the ping made by ComConnect. The ping after it succeeds, which shows
    // that the link itself still works after the failed connect.
    link.sim.Inject(Fault{Fault::Busy, 0, {}, "0?"});
    LinkOpen = true;
    EXPECT_FALSE(ComConnect());
    EXPECT_TRUE(PingController());
}

TEST(Transports, ConnectOverAPseudoTerminal) {
    test::SimLink link;
    link.UsePty();
    LinkOpen = true;
    ASSERT_TRUE(ComConnect());
    EXPECT_TRUE(ComSlots.slot[0].open);
    ComDisconnect();
    EXPECT_FALSE(ComSlots.slot[0].open);
}

TEST(Transports, MissingSerialDeviceFailsTheConnectAndIsLogged) {
    struct Case {
        uint8_t report;
        bool logged;
    };
    const Case cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        test::SimLink link;
        link.dir.Write("ComPorts.ini", "COM2=/dev/no-such-port\n");
        Glob.ComTransport = 1;
        Glob.ComPort = "COM2";
        Glob.ComErrReport = c.report;
        Log.SetSysLogSize(20);
        // The first case does log the error, so the ring is blanked for each case: a leftover line
        // would be found in the second one, where reporting is off.
        Log.SysRing().lines.assign(20, "");
        LinkOpen = true;
        EXPECT_FALSE(ComConnect());
        bool found = false;
        for (const auto& l : Log.SysRing().lines) found |= l.find("Err:COM open FAILED") != std::string::npos;
        EXPECT_EQ(found, c.logged);
        EXPECT_FALSE(ComSlots.slot[0].open);
        Log.SetSysLogSize(0);
    }
}

}  // namespace
}  // namespace tolvex
