#include "mainwindow/ToolMagMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/AppState.h"
#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/toolmanager/ToolManagerActions.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "tools/JobTools.h"
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/panel/MainPanelView.h"
#include "job/program/LoadedJob.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

// The machine unlocked (every readiness flag good), the PLC events recorded.
class ToolMagMenuTest : public testing::Test {
protected:
    void SetUp() override {
        dir_.Write("Logs/.keep", "");
        Log.SetSysLogSize(200);
        InitMainTexts();
        LinkOpen = true;
        MachineHomed = true;
        PlcCfgOk = 1;
        IpolIdOk = true;
        MagStatusOk = 1;
        DynCorrOk = InputStabOk = DiskOk = RamOk = true;
        LoadedJob.MinMaxOk = 1;
        InstallPlcEventRunner([this](int e) {
            events.push_back(e);
            return true;
        });
    }
    void TearDown() override { InstallPlcEventRunner({}); }

    test::TempProgDir dir_;
    std::vector<int> events;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// The manager is shown between events 199 and 200 with the menus off, and
// the activity mode it set is put back.
TEST_F(ToolMagMenuTest, ShowsTheManagerBetweenItsEvents) {
    UiMode = UiIdle;
    bool menusWhileShown = true;
    op.onAsk = [&](const Question&) {
        menusWhileShown = MainPanelView.menus;
        UiMode = 8;
    };
    op.Then(MrOk, {}, ToolMagDialogName);

    ToolMagMenuClick();

    // The machine buttons' own events run between them.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), 199);
    EXPECT_EQ(events.back(), 200);
    EXPECT_FALSE(menusWhileShown);
    EXPECT_TRUE(MainPanelView.menus);
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_TRUE(test::Logged("Usr:Toolmag man End"));
}

// A locked machine refuses before any event.
TEST_F(ToolMagMenuTest, LockedMachineRefuses) {
    LinkOpen = false;
    op.Then(MrOk, {}, MsgDialogName);

    ToolMagMenuClick();

    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(op.TextsOf(ToolMagDialogName).empty());
    EXPECT_TRUE(test::Logged("Usr:Toolmag man End (err1)"));
}

// A loaded job whose tool is in no magazine place locks the machine for the
// job; the manager, where the operator registers that tool, still opens.
TEST_F(ToolMagMenuTest, AJobsMissingToolStillOpensTheManager) {
    LoadedJob.JobFileName = "job.nc";
    JobToolsAvailable = false;
    AddMissingTool(5, "fréza");
    op.Then(MrOk, {}, ToolMagDialogName);

    ToolMagMenuClick();

    EXPECT_EQ(op.TextsOf(ToolMagDialogName).size(), 1u);
    EXPECT_TRUE(op.TextsOf(MsgDialogName).empty());
    EXPECT_TRUE(test::Logged("Usr:Toolmag man End"));
    ClearMissingTools();
}

}  // namespace
}  // namespace tolvex
