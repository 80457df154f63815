#include "cam/MillSetFile.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "cam/JobSetValues.h"
#include "cam/ToolLayers.h"
#include "base/Operator.h"
#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "platform/Folders.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

class MillSetFileTest : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(500);
        InitTool();
        Glob.AxisMaxSpeedIp1 = {100, 100, 50, 20};
        CreateFolder(dir.File("TOOL"));
    }
    static TRTool& T(int n) { return Glob.RTool[static_cast<size_t>(n)]; }
    test::TempProgDir dir;
};

// A set saved and loaded again: the layers and set values come back, the
// file's name is kept for the work-time report.
TEST_F(MillSetFileTest, SavedSetLoadsBackAndNamesItself) {
    T(3).JmNastroje = "kulová";
    T(3).Passes[2] = {1.5L, 1, 4, 9000};
    SetValues.PrejezdNadMat = 5;
    const std::string file = dir.File("TOOL/deska.set");
    ASSERT_TRUE(SaveMillSet(file));
    EXPECT_TRUE(test::Logged("Sys:Set Save=" + file));

    InitTool();
    SetValues = {};
    LoadMillSet(file);
    EXPECT_EQ(T(3).JmNastroje, "kulová");
    EXPECT_EQ(T(3).Passes[2].Hloubka, 1.5L);
    EXPECT_EQ(SetValues.PrejezdNadMat, 5);
    EXPECT_EQ(SetFileName, file);
    EXPECT_TRUE(test::Logged("Sys:Set Load=" + file));
    EXPECT_TRUE(test::LoggedWith("Sys:Load Milset Time="));
}

// A layer whose depth at rapid feed is not above its first pass would plunge
// into the material at rapid feed: the file loads it as 0, and the operator
// is told which layer and why, not left to find the missing approach in the
// program. A depth above the pass loads as it is, without a word.
TEST_F(MillSetFileTest, ADepthAtRapidFeedNotAboveThePassIsToldAndLoadsAsZero) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    const std::string file = dir.File("TOOL/hloubka.ydf");
    T(1).HloubkaRychloposuvem = 5;
    T(1).Passes[1] = {3, 1, 5, 10000};
    T(2).HloubkaRychloposuvem = 2;
    T(2).Passes[1] = {3, 1, 5, 10000};
    ASSERT_TRUE(SaveMillSet(file));

    InitTool();
    op.Then(1, "", "TTolvMsgDialog");
    LoadMillSet(file);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"),
              std::vector<std::string>{"Soubor: " + file +
                                       "\r\nT1: Hloubka rychloposuvem 5.0 mm není menší než hloubka 1. průchodu "
                                       "(3.0 mm)\r\nProgram pokračuje s výchozími hodnotami: Hloubka rychloposuvem 0 mm"});
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(T(1).HloubkaRychloposuvem, 0);
    EXPECT_EQ(T(1).Passes[1].Hloubka, 3);
    EXPECT_EQ(T(2).HloubkaRychloposuvem, 2);
    EXPECT_TRUE(test::LoggedWith("Err:Depth at rapid feed 5.0 not above pass 1 (3.0) T1"));
}

// Saving appends the section; loading reads the first one.
TEST_F(MillSetFileTest, SaveAppendsAndLoadTakesTheFirstSection) {
    const std::string file = dir.File("TOOL/a.set");
    T(1).JmNastroje = "first";
    ASSERT_TRUE(SaveMillSet(file));
    T(1).JmNastroje = "second";
    ASSERT_TRUE(SaveMillSet(file));
    LoadMillSet(file);
    EXPECT_EQ(T(1).JmNastroje, "first");
}

// A missing file changes nothing and is logged with its code.
TEST_F(MillSetFileTest, MissingFileChangesNothing) {
    T(2).Passes[5].Hloubka = 4;
    SetFileName = "old.set";
    LoadMillSet(dir.File("TOOL/none.set"));
    EXPECT_EQ(T(2).Passes[5].Hloubka, 4);
    EXPECT_EQ(SetFileName, "old.set");
    EXPECT_TRUE(test::Logged("Err:Set file=" + dir.File("TOOL/none.set") + " not exist"));
}

// A set of an older program: another letter case, bare LF line ends,
// Windows-1250 texts and decimal commas.
TEST_F(MillSetFileTest, OldSetFileInAnotherCaseAndCodePage) {
    dir.Write("TOOL/STARY.SET", "TOOLS\n  PACKED\n  Rychloposuv=12,5\n  PocatekXY=st\xF8"
                                "ed\n  T4=Fr\xE9za,HSS,3,0,45,3,1,,2,0,0,0,1,0,0,0,0,1,0,0,0,0,0,0,0,2\n"
                                "    T4Pruchod1=0,5,1,5,10000\nENDTOOLS\n");
    BtnOtevritSetClick(dir.File("TOOL/stary.set"));
    EXPECT_EQ(SetValues.Rychloposuv, 12.5L);
    EXPECT_EQ(SetValues.PocatekXY, "střed");
    EXPECT_EQ(T(4).JmNastroje, "Fréza");
    EXPECT_EQ(T(4).PocetBritu, 2);
    EXPECT_EQ(T(4).Passes[1].Hloubka, 0);  // "0,5" is two fields: 0 and 5
    EXPECT_EQ(SetFileName, dir.File("TOOL/STARY.SET"));
    EXPECT_TRUE(test::Logged("Usr:Set Load Start"));
    EXPECT_TRUE(test::Logged("Usr:Set Load End"));
}

// The open button's set must hold its whole "TOOLS" section: another kind
// of file, or a set cut short, would leave every layer without passes as if
// it had loaded. It is refused with the file and the cause, and nothing
// changes.
TEST_F(MillSetFileTest, AFileThatIsNoWholeSetIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        std::string content;
        const char* cause;
    };
    const Case cases[] = {
        {"empty", "", "no TOOLS section"},
        {"a tool geometry file", "JmNastroje=Fréza\r\nSpodniPrumer=6\r\nCisloNastroje=2\r\n", "no TOOLS section"},
        {"cut short", "TOOLS\r\n  PACKED\r\n  T1=A,HSS,3,0,45,3,1,,2,0,0,0,1,0,0,0,0,1,0,0,0,0,0,0,0,2\r\n",
         "TOOLS cut off by the end of the file (line 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitTool();
        T(2).Passes[1] = {2, 1, 10, 12000};
        T(2).CisloNastroje = 5;
        SetFileName = "dobry.set";
        dir.Write("TOOL/vadny.set", c.content);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(MrOk, {}, "TTolvMsgDialog");
        EXPECT_FALSE(BtnOtevritSetClick(dir.File("TOOL/vadny.set")));
        ASSERT_EQ(op.questions.size(), 1u);
        const std::string& text = op.questions[0].text;
        EXPECT_NE(text.find(dir.File("TOOL/vadny.set")), std::string::npos) << text;
        EXPECT_NE(text.find(c.cause), std::string::npos) << text;
        EXPECT_EQ(T(2).Passes[1].Hloubka, 2);
        EXPECT_EQ(T(2).CisloNastroje, 5);
        EXPECT_EQ(SetFileName, "dobry.set");
    }
    // A whole set loads, and says so.
    T(2).JmNastroje = "celá";
    ASSERT_TRUE(SaveMillSet(dir.File("TOOL/cely.set")));
    InitTool();
    EXPECT_TRUE(BtnOtevritSetClick(dir.File("TOOL/cely.set")));
    EXPECT_EQ(T(2).JmNastroje, "celá");
    EXPECT_FALSE(BtnOtevritSetClick(dir.File("TOOL/zadny.set")));
}

// A set file that cannot be written is reported with its code and message.
TEST_F(MillSetFileTest, UnwritableSetIsReported) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    dir.Write("TOOL/x", "");
    EXPECT_FALSE(SaveMillSet(dir.File("TOOL/x/a.set")));
    EXPECT_TRUE(test::LoggedWith("Err:MilSetToFile FAILED (" + dir.File("TOOL/x/a.set") + ") ErCode:"));
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
