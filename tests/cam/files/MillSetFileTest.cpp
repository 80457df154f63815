#include "cam/files/MillSetFile.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "cam/JobSetValues.h"
#include "cam/ToolLayers.h"
#include "base/Operator.h"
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
