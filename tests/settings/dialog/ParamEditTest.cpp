#include "settings/dialog/ParamEdit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/AppState.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "config/GlobDefaults.h"
#include "config/SetupBlock.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

std::string Shipped() {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    return std::string(data ? data : "data") + "/Default.cfg";
}

std::string Bytes(const std::string& path) {
    std::string text;
    EXPECT_EQ(ReadFileContent(path, text), 0) << path;
    return text;
}

// The shipped configuration, shown and taken back without a change, is
// written byte for byte as it was written before the dialog opened (the
// reader's own changes, the program folder as data folder, are in both).
// The log's policies of the file save its rings into Logs.
TEST(ParamEditRoundTrip, TheShippedConfigurationGoesBackUnchanged) {
    test::TempProgDir dir;
    dir.Write("Img/dezazaverazir.ysf", "");
    dir.Write("Logs/Keep", "");
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // As the start-up does: the units' speed values the file does not hold
    // (Ip2's and Ip3's) are the defaults', which the mechanics' caps read.
    InitParam();
    FileToParam(Shipped());
    ASSERT_TRUE(ParamToFile(dir.File("Before.cfg")));
    TConfigControls c;
    FillPageItems(c);
    ParamToEdit(c);
    FillPageItems(c);
    ParamToEdit(c);
    EXPECT_TRUE(EditToParam(c).empty());
    ASSERT_TRUE(ParamToFile(dir.File("After.cfg")));
    EXPECT_EQ(Bytes(dir.File("After.cfg")), Bytes(dir.File("Before.cfg")));
}

TEST(ParamEditFill, TheFillingChangesNoRecord) {
    Glob.FeedUnitmmpm = 2;
    Glob.GUItype = 5;
    Glob.Ip2Adr = '9';
    const std::string before = FormatMachinePart() + FormatSetupBlock(true);
    TConfigControls c;
    FillPageItems(c);
    ParamToEdit(c);
    c["EditZoomRatio"].text = "9";
    EXPECT_EQ(FormatMachinePart() + FormatSetupBlock(true), before);
}

// The 3D view's switch turned over by the filling runs its click handler:
// the restart notice once the start-up is done, never during it.
TEST(ParamEditFill, TheViewSwitchTurnedOverShowsTheRestartNoticeAfterTheStartUp) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    TConfigControls c;
    FillPageItems(c);
    StartupDone = false;
    Glob.UseGL = 1;
    ParamToEdit(c);
    EXPECT_TRUE(op.questions.empty());
    StartupDone = true;
    ParamToEdit(c);  // unchanged: nothing runs
    Glob.UseGL = 0;
    op.Then(MrOk, {}, MsgDialogName);
    ParamToEdit(c);
    StartupDone = false;
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, "Změna tohoto nastavení vyžaduje restart Tolvex");
    EXPECT_EQ(op.questions[0].kind, MkInfo);
}

}  // namespace
}  // namespace tolvex
