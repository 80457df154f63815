/*
 * Checks the commands that write machine values and PLC parameters and those that dump the event
 * stack. Events are loaded as texts and run through RunPlcEvent; the results are read from the
 * global records, the system log, the message dialogs and the dump file. The dump's file name is
 * built from Glob.ControllerId, and dumping depends on RPlc.PlcDebug, so both are part of the
 * setup.
 */
#include <filesystem>

#include "plc/PlcLink.h"
#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "platform/FileOps.h"

namespace tolvex::test {
namespace {

// Turns the debug setting on, without which STACKDUMP does nothing, and puts back the controller
// identity that the tests overwrite.
class PlcStateCommandsTest : public PlcLinkTest {
protected:
    void SetUp() override {
        PlcLinkTest::SetUp();
        savedId_ = Glob.ControllerId;
        RPlc.PlcDebug = 1;
    }
    void TearDown() override {
        Glob.ControllerId = savedId_;
        PlcLinkTest::TearDown();
    }
    // Takes the identity in the form the file name has, so a caller passes it with its separators
    // already replaced.
    static std::string DumpFile(const std::string& id) {
        return Glob.ProgDir + "Logs/PlcStackDump-" + id + ".log";
    }
    static std::string Read(const std::string& path) {
        std::string data;
        ReadFileContent(path, data);
        return data;
    }

private:
    std::string savedId_;
};

TEST_F(PlcStateCommandsTest, SetValue) {
    // With P2 = 150 the first line writes 150 * 2 = 300 over the 400 in LIMIT.X, and the second
    // copies that 300 into P9 as text. Events 8 to 10 lack a target, lack a source and name an
    // unknown target.
    LoadEvents({{7, "SETVALUE=LIMIT.X:P2*2\r\nSETVALUE=P9:LIMIT.X\r\nSETSTATE.X=1\r\n"},
                {8, "SETVALUE=:5\r\n"},
                {9, "SETVALUE=P1\r\n"},
                {10, "SETVALUE=VMAX2.X:5\r\n"}});
    RPlc.ParamValues[2] = "150";
    Glob.Limit[0][0] = 400;
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_EQ(Glob.Limit[0][0], 300);
    EXPECT_EQ(RPlc.ParamValues[9], "300");
    EXPECT_TRUE(HasLine(SysLines(), "Sys:Plc SETVALUE LIMIT.X 400 -> 300"));
    struct Case {
        int event;
        const char* error;
    };
    const Case cases[] = {
        {8, "Line:1=Target variable not set"},
        {9, "Line:1=Source variable not set"},
        {10, "Line:1=Unknown param \"VMAX2.X\""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(RunPlcEvent(c.event)) << c.event;
        EXPECT_TRUE(HasLine(SysLines(), c.error)) << c.event;
    }
}

// Every dump is appended; the file name keeps the unit's identity inside
// the log folder whatever it holds.
TEST_F(PlcStateCommandsTest, StackDumpToFile) {
    // Event 7 calls event 8, so the dump holds two levels: the caller's stored one with its
    // address, speed and timeout, and the running one with unset values (Adr=N, 0.0, 0).
    LoadEvents({{7, "ADR=0\r\nSPEED=2.5\r\nTIMEOUT=40\r\nPLC=8\r\n"}, {8, "STACKDUMP=FILE\r\n"}});
    RPlc.EventNames[7] = "Start";
    RPlc.EventNames[8] = "Dump";
    // Used as it stands, this identity would lead out of the log folder. The slash becomes an
    // underscore, giving ".._x".
    Glob.ControllerId = "../x";
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_TRUE(RunPlcEvent(7));
    const std::string expected =
        "StackDump:stored depth=1\r\nEvent=7-Start\r\nCmdMode=true\r\nIfActive=false\r\nCaseActive=false\r\n"
        "Condition=false\r\nRunPlc=true\r\nExpired=false\r\nAllowExpire=false\r\nError=false\r\nAdr=0\r\n"
        "Speed=2.5\r\nTimeout=40\r\n\r\n"
        "StackDump:Aktual depth=2\r\nEvent=8-Dump\r\nCmdMode=true\r\nIfActive=false\r\nCaseActive=false\r\n"
        "Condition=false\r\nRunPlc=true\r\nExpired=false\r\nAllowExpire=false\r\nError=false\r\nAdr=N\r\n"
        "Speed=0.0\r\nTimeout=0\r\n\r\n\r\n";
    // Two runs give the same text twice, so the second neither replaces the first nor differs from
    // it.
    EXPECT_EQ(Read(DumpFile(".._x")), expected + expected);
    EXPECT_FALSE(std::filesystem::exists(Glob.ProgDir + "x.log"));
    EXPECT_FALSE(std::filesystem::exists(Glob.ProgDir + "Logs/PlcStackDump-../x.log"));
}

TEST_F(PlcStateCommandsTest, StackDumpTargets) {
    // PRINT is no known target and fails event 7 while debugging is on; the same event passes at
    // the end of the test.
    LoadEvents({{7, "STACKDUMP=PRINT\r\n"}, {8, "STACKDUMP=MSG\r\nSTACKDUMP=LOG\r\n"}, {9, "STACKDUMP=FILE\r\n"}});
    EXPECT_FALSE(RunPlcEvent(7));
    EXPECT_TRUE(HasLine(SysLines(), "Line:1=Invalid dump target"));

    op.Then(MrOk, "", MsgDialogName);
    EXPECT_TRUE(RunPlcEvent(8));
    ASSERT_EQ(op.questions.size(), 1u);
    // Event 8 is run directly here, so it is at depth 1 and no stored level precedes it.
    EXPECT_EQ(op.questions[0].text.rfind("StackDump:Aktual depth=1\r\nEvent=8-Event8\r\n", 0), 0u);
    EXPECT_TRUE(HasLine(SysLines(), "-----"));
    EXPECT_TRUE(HasLine(SysLines(), "Plc:StackDump:Aktual depth=1"));

    // A dump that cannot be written is reported and the event goes on.
    Glob.ControllerId = "ABC";
    // A directory under the dump file's own name makes the write fail.
    std::filesystem::create_directories(DumpFile("ABC"));
    op.Then(MrOk, "", MsgDialogName);
    EXPECT_TRUE(RunPlcEvent(9));
    EXPECT_TRUE(HasLine(SysLines(), "Err:Plc Stack dump write FAILED  ErCode:"));
    EXPECT_EQ(op.questions.back().text, "Chyba při zápisu Plc Stack dump" + DumpFile("ABC"));

    // Without the debug setting the dump does nothing.
    RPlc.PlcDebug = 0;
    EXPECT_TRUE(RunPlcEvent(7));
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex::test
