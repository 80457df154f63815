#include "plc/PlcRun.h"

#include <algorithm>

#include "PlcLink.h"
#include "comm/link/SendCommand.h"
#include "machine/moves/StatusRegister6.h"

namespace tolvex::test {
namespace {

// Raw instructions go to the unit of ADR as written; a move or buffered
// instruction is followed by "L0" until the unit's buffer takes it.
class PlcInstructionTest : public PlcLinkTest {
protected:
    void SetUp() override {
        PlcLinkTest::SetUp();
        LoadEvents({{90, "SLEEP=0\r\n"}});
    }
    // The lines the unit received that are not the runtime's own framing nor
    // ADR's identity query.
    std::vector<std::string> RawSent() {
        std::vector<std::string> raw;
        for (const std::string& line : link.sim.Received())
            if (line != "!0XM100" && line.rfind("!0SW", 0) != 0 && line != "!0>" && line != "!0?") raw.push_back(line);
        return raw;
    }
};

TEST_F(PlcInstructionTest, LinesAsWritten) {
    struct Case {
        const char* body;
        bool result;
        const char* error;
        std::vector<std::string> raw;
    };
    const Case cases[] = {
        {"ADR=0\r\nINS\r\nV250\r\nCMD\r\nSLEEP=0\r\n", true, "", {"!0V250"}},
        {"ADR=0\r\nINS\r\nV250\r\nXM0\r\nV300\r\n", false, "XM0", {"!0V250", "!0XM0"}},
        {"INS\r\nV250\r\n", false, "Adr not set", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        SetBody(90, c.body);
        link.sim.ClearLog();
        Log.SysRing().Clear();
        EXPECT_EQ(RunPlcEvent(90), c.result);
        EXPECT_EQ(RPlc.ErrorText, c.error);
        EXPECT_EQ(RawSent(), c.raw);
        // A refused instruction is reported by the link; the event adds nothing.
        EXPECT_FALSE(HasLine(SysLines(), "Line:4="));
        Halted = false;
    }
    EXPECT_TRUE(HasLine(SysLines(), "Err:PlcEvent:90-Event90 Line:2 (Adr not set)"));
}

// Known to fail now and then on main; its fix is under way elsewhere.
TEST_F(PlcInstructionTest, MoveWaitsUntilTheBufferTakesIt) {
    SetBody(90, "ADR=0\r\nINS\r\nL100\r\nL200\r\n");
    EXPECT_TRUE(RunPlcEvent(90));
    const std::vector<std::string> raw = RawSent();
    ASSERT_GE(raw.size(), 4u);
    EXPECT_EQ(raw.front(), "!0L100");
    // Busy answers until the first block ran out, then "L0" is taken.
    EXPECT_GT(std::count(raw.begin(), raw.end(), "!0L0"), 2);
    EXPECT_EQ(std::count(raw.begin(), raw.end(), "!0L200"), 1);
    EXPECT_EQ(sim::MovesOf(link.sim, '0').blocks,
              (std::vector<std::string>{"L100", "L0", "L200", "L0"}));
}

// A unit that stays busy far beyond the event's time-out is halted.
TEST_F(PlcInstructionTest, BusyBeyondTheTimeoutHalts) {
    SetBody(90, "TIMEOUT=100\r\nADR=0\r\nINS\r\nV1\r\nL100\r\nL200\r\n");
    EXPECT_FALSE(RunPlcEvent(90));
    EXPECT_EQ(RPlc.ErrorText, "L100");
    EXPECT_TRUE(Halted);
    EXPECT_EQ(Sent("!0H"), 1);
    EXPECT_EQ(Sent("!0L200"), 0);
    EXPECT_TRUE(HasLine(SysLines(), "Sys:Flag HALT"));
    // About ten seconds of the program's clock, not for ever.
    EXPECT_LT(Sent("!0L0"), 400);
    // Given up, the event leaves its axes standing.
    Halted = false;
    ASSERT_EQ(SendCommand("0SR6"), 0);
    EXPECT_EQ(Sr6Register(LastAnswer) & 0x40, 0u);
}

// The operator's halt ends the wait at once, and stops what the event sent:
// the unit is halted, its axes stand and the blocks it still held are gone,
// also with the failed event's own halts switched off.
TEST_F(PlcInstructionTest, HaltRequestEndsTheWait) {
    SetBody(90, "ADR=0\r\nINS\r\nV1\r\nL100\r\nL200\r\n");
    int polls = 0;
    op.onProcessMessages = [&] { HaltRequest = ++polls > 3; };
    EXPECT_FALSE(RunPlcEvent(90));
    EXPECT_EQ(RPlc.ErrorText, "L100");
    EXPECT_LE(Sent("!0L0"), 5);
    EXPECT_EQ(Sent("!0L200"), 0);
    EXPECT_EQ(Sent("!0H"), 1);
    EXPECT_GE(Sent("!0D"), 1);
    op.onProcessMessages = {};
    HaltRequest = false;
    ASSERT_EQ(SendCommand("0SR6"), 0);
    EXPECT_EQ(Sr6Register(LastAnswer) & 0x40, 0u) << "the axes stand";
    EXPECT_FALSE(Halted);
}

// The dry test from the editor traces every line and sends no instruction.
TEST_F(PlcInstructionTest, TestModeTracesAndJudges) {
    RPlc.TestMode = 1;
    SetBody(90, "ADR=0\r\nINS\r\n?\r\nL100\r\nCMD\r\nENDEVENT=TRUE\r\n");
    link.sim.ClearLog();
    EXPECT_TRUE(RunPlcEvent(90));
    // "?" reports the last answer of the link; a test run sends nothing after it.
    const std::string answer = LastAnswer;
    EXPECT_TRUE(RawSent().empty());
    const std::vector<std::string> plc = PlcLines();
    EXPECT_TRUE(HasLine(plc, "Plc:Sys:=== TestEvent:90-Event90 (Depth=1) Event90 ==="));
    EXPECT_TRUE(HasLine(plc, "Plc:CMD OK: ?"));
    EXPECT_TRUE(HasLine(plc, "Plc:Result=" + answer));
    EXPECT_TRUE(HasLine(plc, "Plc:Result=not tested in instruction mode"));
    EXPECT_TRUE(HasLine(plc, "Plc:Result=Command mode"));
    EXPECT_TRUE(HasLine(plc, "Plc:=== EndEvent:90-Event90 (Depth=0, Time="));
    EXPECT_EQ(plc.back(), "Plc:[[[ TEST OK! ]]]");
    EXPECT_FALSE(HasLine(SysLines(), "StartPlcEvent"));
    EXPECT_EQ(ShownOn(Display::LogViewer), std::vector<std::string>{"3"});

    SetBody(90, "ADR=0\r\nBOGUS\r\n");
    EXPECT_FALSE(RunPlcEvent(90));
    const std::vector<std::string> failed = PlcLines();
    EXPECT_TRUE(HasLine(failed, "Plc:CMD Err: BOGUS"));
    EXPECT_TRUE(HasLine(failed, "Plc:Result=Unknown command:BOGUS"));
    EXPECT_EQ(failed.back(), "Plc:[[[ TEST FAILED, ERRORS ]]]");
    RPlc.TestMode = 0;
}

}  // namespace
}  // namespace tolvex::test
