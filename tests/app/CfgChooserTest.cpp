#include "app/CfgChooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/MainWindowOptions.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "dialogs/MessageBox.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

class CfgChooser : public testing::Test {
protected:
    void SetUp() override { Log.SetSysLogSize(100); }
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// Only machine configurations are listed, with their PLC file and note from
// any line, the last one too, as the upper-cased file shows them.
TEST_F(CfgChooser, ListsMachineConfigurationsWithTheirPlcAndNote) {
    dir.Write("a.cfg", "MACHINE\r\n  PlcCfg=mill.pcfg\r\n  x=1\r\n  CfgNote=Frézka vlevo");
    dir.Write("b.CFG", "CFGNOTE=first\r\n");
    dir.Write("c.cfg", "SETUP\r\n  CFGNOTE=not listed\r\n");
    dir.Write("d.txt", "MACHINE\r\n");
    const std::vector<CfgListRow> rows = ListMachineConfigs(dir.Path());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].file, "a.cfg");
    EXPECT_EQ(rows[0].plc, "MILL.PCFG");
    EXPECT_EQ(rows[0].note, UpperCaseStr("Frézka vlevo"));
    EXPECT_EQ(rows[1].file, "b.CFG");
    EXPECT_EQ(rows[1].note, "FIRST");
    EXPECT_EQ(CountMachineConfigs(dir.Path()), 2);
}

// Five rows are there at first; seven files make eight rows with the header.
TEST_F(CfgChooser, TheGridGrowsPastFiveFiles) {
    EXPECT_EQ(CfgGridRowCount(0), 6);
    EXPECT_EQ(CfgGridRowCount(5), 6);
    for (int i = 0; i < 7; ++i) dir.Write("m" + std::to_string(i) + ".cfg", "MACHINE\r\n");
    EXPECT_EQ(CfgGridRowCount(ListMachineConfigs(dir.Path()).size()), 8);
}

// A file that cannot be read ends the listing with the rows so far; the
// count agrees with what is listed.
TEST_F(CfgChooser, AnUnreadableFileEndsTheListing) {
    dir.Write("a.cfg", "MACHINE\r\n");
    std::filesystem::create_symlink(dir.File("gone"), dir.File("b.cfg"));
    dir.Write("c.cfg", "MACHINE\r\n");
    op.Then(MrOk, {}, MsgDialogName);
    const std::vector<CfgListRow> rows = CfgManDialogShow(dir.Path());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(test::Logged("Sys:CfgmanDg Open"));
    EXPECT_TRUE(test::LoggedWith("Err:CfgMan files read FAILED (" + dir.File("b.cfg") + ") ErCode:"));
    EXPECT_EQ(op.TextsOf(MsgDialogName), std::vector<std::string>{Msg(345) + " b.cfg"});
    EXPECT_EQ(CountMachineConfigs(dir.Path()), 1);
}

// OK on a file row takes it, on the header nothing; Default always Default.cfg.
TEST_F(CfgChooser, SelectionAndDefault) {
    const std::vector<CfgListRow> rows = {{"a.cfg", "", ""}, {"b.cfg", "", ""}};
    EXPECT_EQ(CfgManUseSelected(rows, 0), "");
    EXPECT_EQ(CfgManUseSelected(rows, 2), "b.cfg");
    EXPECT_TRUE(test::Logged("Usr:use selected=b.cfg"));
    EXPECT_EQ(CfgManUseDefault(), "Default.cfg");
    EXPECT_TRUE(test::Logged("Usr:Use default.cfg"));
}

}  // namespace
}  // namespace tolvex
