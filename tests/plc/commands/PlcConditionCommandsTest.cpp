/*
 * Runs small PLC events made of condition lines and checks which of their blocks are carried out.
 * Each event is loaded as text, started by its number, and judged by its result, the count of
 * sleeps, the log lines and the commands the simulated unit received. The logs and the sleep count
 * carry over from run to run, so they are cleared wherever an earlier run could falsify a check.
 */
#include "plc/PlcLink.h"
#include "base/AppState.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {
namespace {

using PlcConditionCommandsTest = PlcLinkTest;

// Each condition opens a block around one SLEEP=0: it runs when the
// condition held.
TEST_F(PlcConditionCommandsTest, Conditions) {
    struct Case {
        const char* condition;
        int uiMode;
        bool moveStopped;
        bool ok;
        // 2 when the condition held, for the SLEEP in the block and the one after ENDIF; 1 when
        // the block was skipped; 0 when the condition line itself failed and ended the event.
        int sleeps;
        const char* error;
    };
    // P1 holds 5 in each row, so P[1]>4 holds, P[1]<>5 does not, and P1*2=10 shows that the left
    // side is calculated first. IF ERROR and IF TIMEOUT find nothing pending here and skip their
    // block without failing.
    const Case cases[] = {
        {"IF VALUE=P[1]>4", 0, false, true, 2, ""},
        {"IF VALUE=P[1]<>5", 0, false, true, 1, ""},
        {"IF VALUE=P1*2=10", 0, false, true, 2, ""},
        {"IF VALUE=5", 0, false, false, 0, "Condition operand not set (=,<,>,<=,>=,<>)"},
        {"IF VALUE=P[1]>=5", 0, false, false, 0, "Unknown command:IF VALUE=P[1]>=5"},
        {"IF VALUE=ABC>1", 0, false, false, 0, "Unknown param \"ABC\""},
        {"IF PANELACTIVE<>0", 3, false, true, 2, ""},
        {"IF PANELACTIVE<>0", 0, false, true, 1, ""},
        {"IF PANELACTIVE=25", 0, false, false, 0, "Active panel num 25 out of range (0-24)"},
        {"IF HALTED=TRUE", 0, true, true, 2, ""},
        {"IF HALTED=FALSE", 0, true, true, 1, ""},
        {"IF HALTED=MAYBE", 0, false, false, 0, "IF HALTED state (true/false) not set (MAYBE)"},
        {"IF ERROR", 0, false, true, 1, ""},
        {"IF TIMEOUT", 0, false, true, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        LoadEvents({{7, std::string(c.condition) + "\r\nSLEEP=0\r\nENDIF\r\nSLEEP=0\r\n"}});
        RPlc.ParamValues[1] = "5";
        UiMode = c.uiMode;
        MoveStopped = c.moveStopped;
        // An error line left by an earlier row could otherwise satisfy this row's check.
        Log.SysRing().Clear();
        ResetSleeps();
        EXPECT_EQ(RunPlcEvent(7), c.ok);
        EXPECT_EQ(Sleeps(), c.sleeps);
        if (*c.error) {
            EXPECT_TRUE(HasLine(SysLines(), std::string("Line:1=") + c.error));
        }
    }
    UiMode = 0;
    MoveStopped = false;
}

// The input is read until it shows the state or the time-out passes; a
// condition that timed out skips its block and leaves no expiry behind.
TEST_F(PlcConditionCommandsTest, InputWaits) {
    LoadEvents({{7, "ADR=0\r\nTIMEOUT=200\r\nIF INPUT=3:1\r\nSLEEP=0\r\nENDIF\r\nSLEEP=0\r\n"},
                {8, "IF INPUT=3:1\r\n"},
                {9, "ADR=0\r\nIF INPUT=16:1\r\n"}});
    // Input 3 is still low, so the wait uses up its 200 ms and only the SLEEP after ENDIF runs.
    // The event succeeds all the same.
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(Sleeps(), 1);
    EXPECT_TRUE(HasLine(PlcLines(), "Plc:Condition timeout expired (200ms)"));
    EXPECT_GT(Sent("!0I1"), 3);
    EXPECT_EQ(Sent("!0D"), 1);

    // Bit 3 of the mask is input 3, so the same event now meets its condition and both sleeps run.
    sim::SetInputs(link.sim, '0', 0x0008);
    ResetSleeps();
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(Sleeps(), 2);
    EXPECT_TRUE(HasLine(PlcLines(), "Plc:Condition OK in "));

    EXPECT_FALSE(RunPlcEvent(8));
    EXPECT_TRUE(HasLine(SysLines(), "Line:1=IF INPUT adr not set"));
    EXPECT_FALSE(RunPlcEvent(9));
    EXPECT_TRUE(HasLine(SysLines(), "Line:2=Input num 16 out of range (0-15)"));
}

TEST_F(PlcConditionCommandsTest, CaseBlocks) {
    std::string body = "ADR=0\r\n";
    for (int i = 0; i < kPlcCaseEntries; ++i) body += "CASE=TOOL.AKTNUM\r\nENDCASE=PLC=" + std::to_string(i) + "\r\n";
    LoadEvents({{7, body + "STACKDUMP=LOG\r\n"},
                {8, body + "CASE=TOOL.AKTNUM\r\nENDCASE=PLC=1\r\n"},
                {9, "ADR=0\r\nCASE=TOOL\r\n"},
                {10, "ADR=0\r\nCASE=INPUT\r\n"},
                {11, "ADR=0\r\nCASE=TOOL.LASTNUM\r\nENDCASE=PLC=65\r\n"},
                {12, "ENDCASE=PLC=1\r\n"}});
    // A table filled to its last entry is still accepted; the 65th entry in event 8 is the one
    // refused.
    EXPECT_TRUE(RunPlcEvent(7));
    struct Case {
        int event;
        const char* error;
    };
    const Case cases[] = {
        {8, "Line:131=ENDCASE case table full (1-64)"},
        {9, "Line:2=CASE case type not set"},
        {10, "Line:2=CASE timeout not set"},
        {11, "Line:3=Tool.LastNum 65 out of range (0-64)"},
        // Without an open block ENDCASE is no command.
        {12, "Line:1=Unknown command:ENDCASE=PLC=1"},
    };
    for (const Case& c : cases) {
        Log.SysRing().Clear();
        EXPECT_FALSE(RunPlcEvent(c.event)) << c.event;
        EXPECT_TRUE(HasLine(SysLines(), c.error)) << c.event;
    }
}

}  // namespace
}  // namespace tolvex::test
