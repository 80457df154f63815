#include <gtest/gtest.h>

#include "base/Log.h"
#include "comm/link/ComSlots.h"
#include "comm/SimLink.h"
#include "support/FakeClock.h"

namespace tolvex {
namespace {

TEST(ComSlots, LineOverAPseudoTerminal) {
    test::SimLink link;
    link.UsePty();
    ASSERT_TRUE(OpenComPort("COM1", 115200, 'n', 1, 8));
    WriteComLine("!0?\r");
    std::string text;
    ASSERT_TRUE(ReadComLine(1000, text));
    EXPECT_EQ(text, "0,SIM 1.0");
    EXPECT_EQ(link.sim.Received(), std::vector<std::string>{"!0?"});
}

TEST(ComSlots, TimedOutReadKeepsThePartialLineForTheNextRead) {
    test::TempProgDir dir;
    test::RawPty pty;
    dir.Write("ComPorts.ini", "COM2=" + pty.Path() + "\n");
    ASSERT_TRUE(OpenComPort2("COM2", 9600, 'n', 1, 8));
    pty.Send("0,1");
    std::string text = "untouched";
    EXPECT_FALSE(ReadComLine2(30, text));
    EXPECT_EQ(text, "untouched");
    pty.Send("2\r");
    ASSERT_TRUE(ReadComLine2(1000, text));
    EXPECT_EQ(text, "0,12");
    CloseComPort2();
}

// A program that runs late finds the answer already whole in the queue: that
// is an answer, not a time-out. Each reading of this clock moves it 1 ms, so
// the deadline passes while the line is being taken.
TEST(ComSlots, AnswerWaitingWholeIsTakenPastTheDeadline) {
    test::TempProgDir dir;
    test::RawPty pty;
    dir.Write("ComPorts.ini", "COM2=" + pty.Path() + "\n");
    ASSERT_TRUE(OpenComPort2("COM2", 9600, 'n', 1, 8));
    pty.Send("0,12345678\r");
    ASSERT_TRUE(pty.WaitDelivered(11));
    std::string text;
    {
        test::FakeClock clock(1000, 1);
        EXPECT_TRUE(ReadComLine2(2, text));
        // Past the deadline nothing more is waited for.
        EXPECT_FALSE(ReadComLine2(2, text));
    }
    EXPECT_EQ(text, "0,12345678");
    CloseComPort2();
}

TEST(ComSlots, LongLinesKeepOnlyWhatFollowsTheLastFull256) {
    struct Case {
        size_t length;
        size_t kept;
    };
    const Case cases[] = {{255, 255}, {256, 0}, {300, 44}, {515, 3}};
    test::TempProgDir dir;
    test::RawPty pty;
    dir.Write("ComPorts.ini", "COM1=" + pty.Path() + "\n");
    ASSERT_TRUE(OpenComPort("COM1", 115200, 'n', 1, 8));
    for (const Case& c : cases) {
        std::string line;
        for (size_t i = 0; i < c.length; ++i) line.push_back(static_cast<char>('a' + i % 26));
        pty.Send(line + "\r");
        std::string text;
        ASSERT_TRUE(ReadComLine(1000, text)) << c.length;
        EXPECT_EQ(text, line.substr(c.length - c.kept)) << c.length;
    }
    CloseComPort();
    ComSlots = TComSlots{};
}

TEST(ComSlots, HexReadPutsTheFirstByteLowestAndReadsLeadingFAsNegative) {
    struct Case {
        std::string bytes;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"\x23\x01\xF0", true, -291},
        {std::string("\x05\x00", 2), true, 5},
        {"", false, 777},
    };
    test::TempProgDir dir;
    test::RawPty pty;
    dir.Write("ComPorts.ini", "COM3=" + pty.Path() + "\n");
    ASSERT_TRUE(OpenComPort3("COM3", 19200, 'n', 1, 8));
    for (const Case& c : cases) {
        pty.Send(c.bytes);
        int32_t value = 777;
        EXPECT_EQ(ReadComHex(c.bytes.size() == 3 ? 1000 : 50, value), c.ok);
        EXPECT_EQ(value, c.value);
    }
    char ch = 0;
    pty.Send("Z");
    EXPECT_TRUE(ReadComByte(1000, ch));
    EXPECT_EQ(ch, 'Z');
    EXPECT_FALSE(ReadComByte(20, ch));
    CloseComPort3();
}

TEST(ComSlots, WritesDiscardStaleInputAndOnlyWhenOpen) {
    test::TempProgDir dir;
    test::RawPty pty;
    dir.Write("ComPorts.ini", "COM3=" + pty.Path() + "\n");
    WriteComLine3("lost");  // not open: nothing goes out
    ASSERT_TRUE(OpenComPort3("COM3", 19200, 'n', 1, 8));
    pty.Send("stale\r");
    ASSERT_TRUE(pty.WaitDelivered(6));
    WriteComHex3("0A1b");
    WriteComLine3("ok\r");
    EXPECT_EQ(pty.TakeAtLeast(5), "\x0A\x1Bok\r");
    pty.Send("fresh\r");
    std::string text;
    ASSERT_TRUE(ReadComLine3(1000, text));
    EXPECT_EQ(text, "fresh");
    CloseComPort3();
}

// A write starts a new exchange: neither the start of a line that timed out
// nor any amount of waiting input may become part of the next answer, nor
// may the rest of that line, which comes after the write, pass for a line of
// its own. What the main link throws away is logged, line by line, a line
// in pieces once it is whole.
TEST(ComSlots, WriteDropsTheUnfinishedLineWithItsRestAndAllWaitingInput) {
    struct Case {
        const char* name;
        std::string before;  // arrives before the write
        bool readFirst;      // a read times out on it first
        std::string after;   // arrives after the write, before the answer
        std::vector<std::string> dropped;
    } cases[] = {
        {"start of a late answer in the ring", "0,!0V1", true, "00=5\r", {"0,!0V100=5"}},
        {"start of a late answer in the port", "0,!0V1", false, "00=5\r", {"0,!0V100=5"}},
        {"two late answers waiting", "5\r0,!0V100=5\r", false, "", {"5", "0,!0V100=5"}},
        {"more than one read can take", std::string(700, '7') + "\r", false, "", {std::string(700, '7')}},
        // Units may send an LF before their answer: alone it begins no line.
        {"an LF alone", "\n", false, "", {}},
    };
    test::TempProgDir dir;
    test::RawPty pty;
    dir.Write("ComPorts.ini", "COM1=" + pty.Path() + "\n");
    ASSERT_TRUE(OpenComPort("COM1", 115200, 'n', 1, 8));
    const int savedComLogSize = Log.ComRing().Size();
    Log.SetComLogSize(100);
    for (const Case& c : cases) {
        Log.ClearComLog();
        pty.Send(c.before);
        ASSERT_TRUE(pty.WaitDelivered(c.before.size())) << c.name;
        std::string text;
        if (c.readFirst) {
            EXPECT_FALSE(ReadComLine(30, text)) << c.name;
        }
        WriteComLine("!0?\r");
        pty.Send(c.after + "0\r");
        ASSERT_TRUE(ReadComLine(1000, text)) << c.name;
        EXPECT_EQ(text, "0") << c.name;
        pty.Take();
        std::vector<std::string> logged;
        for (const std::string& line : Log.ComRing().InOrder()) logged.push_back(line.substr(line.find(" [MAIN] ")));
        std::vector<std::string> expected;
        for (const std::string& d : c.dropped) expected.push_back(" [MAIN] ; ===Dropped=== " + d);
        EXPECT_EQ(logged, expected) << c.name;
    }
    Log.ClearComLog();
    Log.SetComLogSize(savedComLogSize);
    CloseComPort();
}

TEST(ComSlots, MissingDeviceFailsAndLeavesTheSlotClosed) {
    test::TempProgDir dir;
    dir.Write("ComPorts.ini", "COM1=/dev/does-not-exist\n");
    EXPECT_FALSE(OpenComPort("COM1", 115200, 'n', 1, 8));
    EXPECT_FALSE(ComSlots.slot[0].open);
    std::string text = "kept";
    EXPECT_FALSE(ReadComLine(10, text));
    EXPECT_EQ(text, "kept");
}

TEST(ComSlots, ModemLinesOnAClosedPortAreLogged) {
    Log.SetSysLogSize(10);
    ComSlots = TComSlots{};
    SetComDtr();
    ClearComDtr();
    ClearComRts();
    std::string all;
    for (const auto& l : Log.SysRing().lines) all += l + "\n";
    EXPECT_NE(all.find("Err:COM clrdtr FAILED"), std::string::npos);
    EXPECT_NE(all.find("Err:COM clrrts FAILED"), std::string::npos);
    Log.SetSysLogSize(0);
}

}  // namespace
}  // namespace tolvex
