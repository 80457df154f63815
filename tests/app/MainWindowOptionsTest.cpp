/*
 * Checks how ReadMainWindowOptions sets the window flags from the configuration file and when it
 * first asks the operator to choose another one. Each test writes .cfg files into a temporary
 * program folder, queues the operator's answers, calls the function and then looks at Glob,
 * StartVars, the recorded questions and the system log. Those globals outlive a test, so the
 * fixture sets them anew before each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "app/MainWindowOptions.h"
#include "base/StartVars.h"
#include "config/Glob.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// Matches any part of a line in any slot of the ring, so neither the text around it nor the order
// of the lines matters.
bool SysLogHas(const std::string& text) {
    for (const auto& line : Log.SysRing().lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

class MainWindowOptions : public testing::Test {
protected:
    void SetUp() override {
        // Sizing the ring to 0 and back drops the lines of earlier tests, which SysLogHas would
        // otherwise find.
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
        // The tests that set no CfgName rely on this reset to make it Default.cfg.
        StartVars = TStartVars{};
        StartVars.CfgPath = dir.Path();
        Glob.UseCfgMan = Glob.MainOnTop = Glob.MainFullScreen = 0;
    }
    test::TempProgDir dir;
    test::ScriptedOperator op;
    // Declared after op, so it is destroyed first and the previous operator is back before op
    // goes.
    OperatorScope scope{op};
};

struct FlagCase {
    const char* name;
    const char* content;
    int onTop;
    int fullScreen;
};
const FlagCase kFlagCases[] = {
    {"absent", "CFGNOTE=a\r\nMACHINE\r\n", 0, 0},
    {"both set, any case", "MACHINE\r\n  mainontop=true\r\n  MainFullScreen=True\r\n", 1, 1},
    {"a later line wins", "MACHINE\r\n  MainOnTop=TRUE\r\n  MainOnTop=FALSE\r\n", 0, 0},
    {"value with trailing text is not TRUE", "MACHINE\r\n  MainOnTop=TRUE x\r\n", 0, 0},
    {"lines without CR", "MACHINE\n  MainFullScreen=TRUE\n", 0, 1},
};

TEST_F(MainWindowOptions, WindowFlagsFromTheFile) {
    for (const auto& c : kFlagCases) {
        dir.Write("Default.cfg", c.content);
        // Both flags start at 1, so an expected 0 proves that the read cleared them.
        Glob.MainOnTop = Glob.MainFullScreen = 1;
        ReadMainWindowOptions();
        EXPECT_EQ(Glob.MainOnTop, c.onTop) << c.name;
        EXPECT_EQ(Glob.MainFullScreen, c.fullScreen) << c.name;
    }
    EXPECT_TRUE(op.questions.empty());
}

TEST_F(MainWindowOptions, ChooserOnlyWithTheSwitchAndMoreThanOneConfiguration) {
    dir.Write("Default.cfg", "CFGNOTE=a\r\n  UseCfgMan=TRUE\r\n");
    dir.Write("notes.cfg", "just text\r\n");  // not a machine configuration
    ReadMainWindowOptions();
    EXPECT_TRUE(op.questions.empty());

    dir.Write("Other.CFG", "MACHINE\r\n  MainOnTop=TRUE\r\n");
    // The answer's text is a full path; the checks below expect it split into CfgName and CfgPath.
    op.Then(1, dir.Path() + "Other.CFG", "TCfgManDialog");
    ReadMainWindowOptions();
    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(SysLogHas("Sys:Cfgman open"));
    EXPECT_EQ(StartVars.CfgName, "Other.CFG");
    EXPECT_EQ(StartVars.CfgPath, dir.Path());
    // The window options come from the chosen file.
    EXPECT_EQ(Glob.MainOnTop, 1);
}

TEST_F(MainWindowOptions, CancelledChooserKeepsTheConfiguration) {
    dir.Write("Default.cfg", "MACHINE\r\n  UseCfgMan=TRUE\r\n  MainOnTop=TRUE\r\n");
    dir.Write("B.cfg", "MACHINE\r\n");
    // Result 2 without a path is the cancel; MainOnTop must then still come from Default.cfg.
    op.Then(2, {}, "TCfgManDialog");
    ReadMainWindowOptions();
    EXPECT_EQ(StartVars.CfgName, "Default.cfg");
    EXPECT_EQ(Glob.MainOnTop, 1);
}

TEST_F(MainWindowOptions, SwitchOffMeansNoChooserEvenWithManyFiles) {
    dir.Write("Default.cfg", "MACHINE\r\n  UseCfgMan=FALSE\r\n");
    dir.Write("B.cfg", "MACHINE\r\n");
    dir.Write("C.cfg", "CFGNOTE=c\r\n");
    ReadMainWindowOptions();
    EXPECT_TRUE(op.questions.empty());
    // Three files count, C.cfg by its CFGNOTE line alone, so it is the switch and not the count
    // that kept the chooser away.
    EXPECT_EQ(CountMachineConfigs(dir.Path()), 3);
}

TEST_F(MainWindowOptions, UnreadableFileIsReportedAndTheStartGoesOn) {
    StartVars.CfgName = "Missing.cfg";
    op.Then(1, {}, "TTolvMsgDialog");
    ReadMainWindowOptions();
    EXPECT_TRUE(SysLogHas("Err:Cfgman FAILED ErCode:"));
    ASSERT_EQ(op.TextsOf("TTolvMsgDialog").size(), 1u);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog")[0], "Chyba při spuštění (Cfg manažer)");
    EXPECT_EQ(Glob.MainOnTop, 0);
}

}  // namespace
}  // namespace tolvex
