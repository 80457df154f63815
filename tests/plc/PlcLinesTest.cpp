#include "plc/PlcRun.h"

#include "PlcLink.h"

namespace tolvex::test {
namespace {

using PlcLinesTest = PlcLinkTest;

struct TextCase {
    const char* name;
    const char* body;
    bool result;
    int sleeps;
};

// How an event's text is cut into lines and which of them run.
const TextCase kTexts[] = {
    {"blank line ends the event", "SLEEP=1\r\n\r\nSLEEP=2\r\n", true, 1},
    {"last line without CR LF is not run", "SLEEP=1\r\nSLEEP=2", true, 1},
    {"comment lines are skipped", "; wait\r\nSLEEP=1 ; first\r\n   ;\r\nSLEEP=2\r\n", true, 2},
    {"blanks only end the event", "SLEEP=0\r\n  \t \r\nSLEEP=0\r\n", true, 1},
    {"ENDEVENT=TRUE ends at once", "ENDEVENT=TRUE\r\nSLEEP=0\r\n", true, 0},
    {"ENDEVENT=FALSE as last line fails", "SLEEP=0\r\nENDEVENT=FALSE\r\n", false, 1},
    {"ENDEVENT=FALSE then another line fails", "ENDEVENT=FALSE\r\nSLEEP=0\r\n", false, 0},
    {"ENDPLC=TRUE then another line succeeds", "ENDPLC=TRUE\r\nSLEEP=0\r\n", true, 0},
    {"ENDEVENT=FALSE taken up by IF ERROR", "ENDEVENT=FALSE\r\nIF ERROR\r\nSLEEP=0\r\nENDIF\r\nSLEEP=0\r\n", true, 2},
    {"skipped IF block", "IF ERROR\r\nSLEEP=0\r\nENDIF\r\nSLEEP=0\r\n", true, 1},
    {"CMD and INS are lines of their own", "INS\r\nCMD\r\nSLEEP=0\r\n", true, 1},
};

TEST_F(PlcLinesTest, LinesOfAnEventText) {
    LoadEvents({{5, "SLEEP=0\r\n"}});
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        SetBody(5, c.body);
        ResetSleeps();
        EXPECT_EQ(RunPlcEvent(5), c.result);
        EXPECT_EQ(Sleeps(), c.sleeps);
        EXPECT_EQ(RPlc.Depth, 0);
    }
}

struct FailCase {
    const char* body;
    const char* errorText;
    const char* logLine;  // empty: nothing logged with 6153
};

// Failures of a line: the error text the event keeps and the log line.
const FailCase kFailures[] = {
    {"; note\r\nSLEEPY=3\r\n", "Unknown command:SLEEPY=3", "Err:PlcEvent:7-Event7 Line:2=Unknown command:SLEEPY=3"},
    {"SLEEP =3\r\n", "Unknown command:SLEEP =3", "Err:PlcEvent:7-Event7 Line:1=Unknown command:SLEEP =3"},
    {"ENDEVENT=MAYBE\r\n", "ENDEVENT Event result not set", "Line:1=ENDEVENT Event result not set"},
    {"ENDPLC\r\n", "ENDPLC Plc result not set", "Line:1=ENDPLC Plc result not set"},
    // A command whose area has not registered it (below) is unknown.
    {"HOMEAXIS=X\r\n", "Unknown command:HOMEAXIS=X", "Line:1=Unknown command:HOMEAXIS=X"},
    {"PLC=8\r\nSLEEP=0\r\n", " PLC FAILED, event=8", "Err:PlcEvent:7-Event7 Line:2= PLC FAILED, event=8"},
};

TEST_F(PlcLinesTest, LineFailuresEndTheEvent) {
    Register("HOMEAXIS", {});
    LoadEvents({{7, "SLEEP=0\r\n"}, {8, "ENDEVENT=FALSE\r\n"}});
    for (const FailCase& c : kFailures) {
        SCOPED_TRACE(c.body);
        SetBody(7, c.body);
        Log.SysRing().Clear();
        ResetSleeps();
        EXPECT_FALSE(RunPlcEvent(7));
        EXPECT_EQ(RPlc.ErrorText, c.errorText);
        EXPECT_TRUE(HasLine(SysLines(), c.logLine));
        EXPECT_EQ(Sleeps(), 0);
    }
}

TEST_F(PlcLinesTest, SkippedLinesNeverFail) {
    LoadEvents({{7, "IF ERROR\r\nNO SUCH COMMAND\r\nHOMEAXIS=X\r\nENDIF\r\nSLEEP=0\r\n"}});
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(Sleeps(), 1);
}

// A wait that ran into its time-out must be taken up by the next line.
TEST_F(PlcLinesTest, ExpiredWaitNeedsACondition) {
    LoadEvents({{95, "SLEEP=0\r\n"}});
    Register("INPUT", [](TPlcRun&) {
        RPlc.Expired = 1;
        return true;
    });
    SetBody(95, "INPUT=1:1\r\nSLEEP=0\r\n");
    EXPECT_FALSE(RunPlcEvent(95));
    EXPECT_EQ(RPlc.ErrorText, "Unhandled timeout expired");
    EXPECT_EQ(Sleeps(), 0);
    // As the last line, the expiry fails the event without an error text.
    SetBody(95, "INPUT=1:1\r\n");
    EXPECT_FALSE(RunPlcEvent(95));
    EXPECT_TRUE(RPlc.ErrorText.empty());
}


}  // namespace
}  // namespace tolvex::test
