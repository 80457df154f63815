#include "plc/PlcLink.h"
#include "dialogs/MessageBox.h"

namespace tolvex::test {
namespace {

using PlcMessageCommandsTest = PlcLinkTest;

// Messages show with their variables expanded; a text without any variable
// shows as written; a variable that cannot be read fails the line.
TEST_F(PlcMessageCommandsTest, MessagesThroughTheBox) {
    struct Case {
        const char* line;
        bool debug;
        const char* shown;  // empty: nothing shown
        int kind;
        const char* trace;
    };
    const Case cases[] = {
        {"MSG=HOTOVO P3 KUSU", false, "PLC:HOTOVO 42 KUSU", MkInfo, "Plc:Msg:HOTOVO 42 KUSU"},
        {"MSGERR=CHYBA", false, "PLC:CHYBA", MkError, "Plc:MsgErr:CHYBA"},
        {"MSGWARN=POZOR", false, "PLC:POZOR", MkWarning, "Plc:MsgWarn:POZOR"},
        {"MSGINFO=INFO", false, "PLC:INFO", MkWarning, "Plc:MsgInfo:INFO"},
        {"MSGDBG=X", true, "PLC Debug:X", MkInfo, "Plc:MsgDbg:X"},
        {"MSGDBG=X", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LoadEvents({{7, std::string(c.line) + "\r\nSLEEP=0\r\n"}});
        RPlc.ParamValues[3] = "42";
        RPlc.PlcDebug = c.debug;
        op.questions.clear();
        ResetSleeps();
        if (*c.shown) op.Then(MrOk, "", MsgDialogName);
        EXPECT_TRUE(RunPlcEvent(7));
        EXPECT_EQ(Sleeps(), 1);
        if (!*c.shown) {
            EXPECT_TRUE(op.questions.empty());
            continue;
        }
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].text, c.shown);
        EXPECT_EQ(op.questions[0].kind, c.kind);
        EXPECT_TRUE(HasLine(PlcLines(), c.trace));
    }

    LoadEvents({{7, "MSG=NASTROJ TPOSAKT.X\r\n"}});
    Log.SysRing().Clear();
    EXPECT_FALSE(RunPlcEvent(7));
    EXPECT_TRUE(HasLine(SysLines(), "Err:PlcEvent:7-Event7 Line:1= AktTnum=0"));
}

TEST_F(PlcMessageCommandsTest, TestModeReports) {
    LoadEvents({{7, "MSG=A P1\r\nMSGDBG=B\r\n"}});
    RPlc.ParamValues[1] = "5";
    RPlc.PlcDebug = 1;
    RPlc.TestMode = 1;
    EXPECT_TRUE(RunPlcEvent(7));
    RPlc.TestMode = 0;
    EXPECT_TRUE(op.questions.empty());
    EXPECT_TRUE(HasLine(PlcLines(), "Plc:Result=PLC Message:A 5"));
    EXPECT_TRUE(HasLine(PlcLines(), "Plc:Result=PLC Debug message:B"));
}

// An event run while the box waits (as from a user input) closes it.
TEST_F(PlcMessageCommandsTest, MsgCloseClosesAnOpenBox) {
    LoadEvents({{7, "MSGCLOSE\r\n"}});
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_TRUE(ShownOn(MsgCloseTarget).empty());
    MsgView.open = true;
    EXPECT_TRUE(RunPlcEvent(7));
    MsgView.open = false;
    EXPECT_EQ(ShownOn(MsgCloseTarget).size(), 1u);
}

}  // namespace
}  // namespace tolvex::test
