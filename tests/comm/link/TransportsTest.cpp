/*
 * Exercises the raw line transport, the switching of a unit's checksum mode and the whole connect
 * sequence against a simulated unit, over TCP or a pseudo-terminal. Tests of the lower calls open
 * the socket themselves, while those of ComConnect set LinkOpen and leave the opening of the port
 * to it. The order of the lines the unit received is the main evidence, next to the returned
 * result and the global state left behind. A table row builds its own link, so its faults and
 * traffic stay apart from those of the next.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "comm/link/Checksum.h"
#include "comm/link/ComStats.h"
#include "comm/link/LinkConnect.h"
#include "comm/link/LinkState.h"
#include "comm/link/Transports.h"
#include "machine/MachineFlags.h"
#include "platform/Clock.h"
#include "comm/AnsweredLinesClock.h"
#include "comm/SimLink.h"

namespace tolvex {
namespace {

using sim::Fault;

// The comma before the sum is part of what is summed. For "!0?" the codes 21, 30, 3F and 2C add up
// to BC in hex, which gives "!0?,BC".
std::string Summed(const std::string& line) { return line + "," + LineChecksumHex(line + ","); }

TEST(Transports, LineOverTcp) {
    test::SimLink link;
    link.UseTcp();
    ASSERT_TRUE(LanOpen(Glob.LanNameIP, Glob.LanPort));
    // A raw write adds nothing, so the CR that ends the line has to be in the text. The line read
    // back comes without one.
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
    // Two writes of four characters each, CR included, count as ten, so the figure is not the bare
    // length of the texts.
    EXPECT_EQ(ComStats.CharCnt, 10);
}

TEST(Transports, UnknownTransportReadsNothing) {
    test::SimLink link;
    Glob.ComTransport = 0;
    ComWriteRaw("!0?\r");
    // A read that fails must leave the caller's text alone, which an empty string at the start
    // would not show.
    std::string text = "kept";
    EXPECT_FALSE(ComReadLine(5000, text));
    EXPECT_EQ(text, "kept");
}

TEST(Transports, ConnectSwitchesEveryUnitToTheConfiguredChecksumModeAndPings) {
    struct Case {
        bool checkSum;
        bool unitStartsWith;
    };
    // All four pairs of wanted and present mode, so that a unit already in the right mode is
    // covered as well as one that has to change.
    const Case cases[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        test::SimLink link;
        link.UseTcp();
        link.sim.SetChecksum('0', c.unitStartsWith);
        link.sim.Edit([](sim::UnitSim& s) { s.AddUnit('3'); });
        link.sim.SetChecksum('3', c.unitStartsWith);
        Glob.CheckSum = c.checkSum;
        Glob.DIo1Adr = '3';
        // Set to values other than those a connect leaves, or the checks below would pass without
        // any reset.
        OutputByteIp1 = 0;
        OutputByteIp3 = 0;
        HaltRequest = true;
        FeedDownRequest = true;
        LinkOpen = true;
        ASSERT_TRUE(ComConnect()) << c.checkSum << c.unitStartsWith;
        EXPECT_EQ(link.sim.Checksum('0'), c.checkSum);
        EXPECT_EQ(link.sim.Checksum('3'), c.checkSum);
        // The machine core's images and requests are forgotten at a connect.
        EXPECT_EQ(OutputByteIp1, 255);
        EXPECT_EQ(OutputByteIp3, 255);
        EXPECT_FALSE(HaltRequest);
        EXPECT_FALSE(FeedDownRequest);

        const std::string s = c.checkSum ? "+" : "-";
        std::vector<std::string> expected;
        // Each unit gets the switch twice plain and twice summed, so it gets through whichever
        // mode the unit starts in. For unit 3 with sums wanted that is "!3%+" twice, then the same
        // line with its sum twice.
        for (std::string unit : {"0", "3"}) {
            std::string plain = "!" + unit + "%" + s;
            expected.insert(expected.end(), {plain, plain, Summed(plain), Summed(plain)});
        }
        // The ping comes once, after both units are switched, and already uses the new mode.
        expected.push_back(c.checkSum ? "!0?,BC" : "!0?");
        EXPECT_EQ(link.sim.Received(), expected);
        EXPECT_EQ(LastAnswer, "0,SIM 1.0");
    }
}

TEST(Transports, ChecksumModeCountsWhenEachPairHasAnAnsweredLine) {
    // Faults on the four lines in order: which of them stay unanswered.
    struct Case {
        const char* name;
        // A plan shorter than four leaves the remaining lines without a fault: {Drop} loses the
        // first answer alone.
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
        // Four lines take the index from 254 over 255, 0 and 1 to 2. It moves on for unanswered
        // lines too, and all four are sent whatever happens to the earlier ones.
        CmdIndex = 254;
        const test::AnsweredLinesClock clock(link.server);
        EXPECT_EQ(SetUnitChecksumMode('0', true), c.switched) << c.name;
        EXPECT_EQ(CmdIndex, 2) << c.name;
        EXPECT_EQ(link.sim.Received().size(), 4u) << c.name;
    }
}

TEST(Transports, UnusedUnitIsSkipped) {
    test::SimLink link;
    link.UseTcp();
    ASSERT_TRUE(LanOpen(Glob.LanNameIP, Glob.LanPort));
    // The address 'N' stands for a unit that is not used. It is reported as success, although no
    // line is sent and the index does not move.
    EXPECT_TRUE(SetUnitChecksumMode('N', true));
    EXPECT_EQ(CmdIndex, 0);
    EXPECT_TRUE(link.sim.Received().empty());
}

TEST(Transports, IdentityLockAcceptsOnlyTheStoredUnit) {
    struct Case {
        std::string unitId;
        bool connected;
    };
    // An empty identity is refused like a wrong one while the lock is on.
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

// A busy answer is a unit that is there and took nothing: the ping is asked
// again and the connect goes on; a unit that stays busy, or is silent, is
// not connected.
TEST(Transports, ConnectAsksABusyPingAgainAndFailsOnAUnitThatNeverTakesIt) {
    struct Case {
        const char* name;
        int busyAnswers;
        bool connected;
    };
    // Forty busy answers outlast the asking, which ends after 20 pings.
    const Case cases[] = {{"one busy answer", 1, true}, {"busy three times", 3, true}, {"busy for good", 40, false}};
    for (const Case& c : cases) {
        test::SimLink link;
        link.UseTcp();
        for (int i = 0; i < c.busyAnswers; ++i) link.sim.Inject(Fault{Fault::Busy, 0, {}, "0?"});
        LinkOpen = true;
        EXPECT_EQ(ComConnect(), c.connected) << c.name;
        size_t pings = 0;
        for (const std::string& line : link.sim.Received()) pings += line == "!0?";
        // A unit that gives in after n busy answers has been asked n + 1 times, so three of them
        // make four pings.
        EXPECT_EQ(pings, c.connected ? static_cast<size_t>(c.busyAnswers) + 1 : 20u) << c.name;
        // The unit itself is there: once it takes questions, the ping does.
        EXPECT_EQ(PingController(), c.connected) << c.name;
    }
}

// Takes the serial path without real hardware: the connect opens slot 0 and the disconnect closes
// it again.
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
        // Maps the configured port name to a device that does not exist, so the open itself fails.
        link.dir.Write("ComPorts.ini", "COM2=/dev/no-such-port\n");
        Glob.ComTransport = 1;
        Glob.ComPort = "COM2";
        // This setting decides only whether the failure is logged; the connect fails with either
        // value.
        ComErrReport = c.report;
        Log.SetSysLogSize(20);
        // Fills the ring with empty lines, so that a message found below was written by this
        // connect.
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
