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

// A parameter that names itself doubles a message's text at every step of
// the expansion, and an operand made of parameters that name each other
// multiplies; both stop at the bound and fail their line.
TEST_F(PlcMessageCommandsTest, ExpansionIsBounded) {
    const std::string tooLong = "Expanded text too long (over 65536 characters)";
    struct Case {
        const char* line;
        const char* error;  // empty: the line runs
    };
    const std::string chain = "P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2P2";
    const Case cases[] = {
        {"MSG=P1", "Line:1="},
        {"MSG=VYSLEDEK P4", ""},
        {"SPEED=P5P6P7P8", "Line:1="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LoadEvents({{7, std::string(c.line) + "\r\nSLEEP=0\r\n"}});
        RPlc.ParamValues[1] = "P1 P1";
        RPlc.ParamValues[4] = std::string(200, 'A');
        RPlc.ParamValues[5] = "P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6P6";
        RPlc.ParamValues[6] = "P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7P7";
        RPlc.ParamValues[7] = "P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8P8";
        RPlc.ParamValues[8] = chain;
        Log.SysRing().Clear();
        op.questions.clear();
        ResetSleeps();
        if (!*c.error) op.Then(MrOk, "", MsgDialogName);
        EXPECT_EQ(RunPlcEvent(7), !*c.error);
        if (*c.error) {
            EXPECT_TRUE(HasLine(SysLines(), std::string(c.error) + tooLong));
            EXPECT_EQ(Sleeps(), 0);
            EXPECT_TRUE(op.questions.empty());
        } else {
            ASSERT_EQ(op.questions.size(), 1u);
            EXPECT_EQ(op.questions[0].text, "PLC:VYSLEDEK " + std::string(200, 'A'));
        }
    }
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
    EXPECT_TRUE(ShownOn("TTolvMsgDialog.Close").empty());
    MsgView.open = true;
    EXPECT_TRUE(RunPlcEvent(7));
    MsgView.open = false;
    EXPECT_EQ(ShownOn("TTolvMsgDialog.Close").size(), 1u);
}

}  // namespace
}  // namespace tolvex::test
