#include "tools/SpindleTool.h"
#include "mainwindow/window/RefPointCommands.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/moves/ShowPosition.h"
#include "machine/MonitorHooks.h"
#include "machine/io/MachineButtons.h"
#include "comm/link/LinkState.h"
#include "machine/sequences/RefDialogPositions.h"
#include "config/records/PlcRecord.h"
#include "manual/ManualLink.h"
#include "base/MainWindowControls.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"
#include "support/LogLines.h"
#include "mainwindow/panel/MainPanelView.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "mainwindow/common/MachineLock.h"
#include "job/program/LoadedJob.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

using test::Logged;

class RefPointCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.Write("Logs/.keep", "");
        Log.SetSysLogSize(200);
        saved_ = Glob;
        // Every readiness flag good: the machine lock is open.
        LinkOpen = true;
        MachineHomed = true;
        PlcCfgOk = 1;
        IpolIdOk = true;
        MagStatusOk = 1;
        DynCorrOk = InputStabOk = DiskOk = RamOk = true;
        LoadedJob.MinMaxOk = 1;
    }
    void TearDown() override { Glob = saved_; }
    test::TempProgDir dir_;
    test::ScriptedOperator op;
    OperatorScope scope{op};

private:
    TGlob saved_;
};

// The local command opens the local dialog with the machine buttons dark,
// then puts the mode and the buttons back and refreshes the views.
TEST_F(RefPointCommandsTest, TheLocalCommandAsksTheLocalDialog) {
    UiMode = UiIdle;
    SetButtonState(MachineButton::Reference, true);
    bool darkMeanwhile = false;
    op.onAsk = [&darkMeanwhile](const Question&) {
        darkMeanwhile = ButtonState(MachineButton::Reference) == 0;
        UiMode = UiLocalDialog;
    };
    op.Then(MrOk, {}, LocalDialogName);
    SBtnChangeLocClick();
    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(darkMeanwhile);
    EXPECT_EQ(ButtonState(MachineButton::Reference), 1);
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_TRUE(Logged("Usr:Change loc. ref. point Start"));
    EXPECT_TRUE(Logged("Usr:Change loc. ref. point End"));
    bool refreshed = false;
    for (const auto& s : op.shown) refreshed |= s.target == "RefBodView";
    EXPECT_TRUE(refreshed);
}

// The axes stand while the dialog changes the point: the status bar's work
// position is shown anew from where they stand, not left at the old offset.
TEST_F(RefPointCommandsTest, TheLocalCommandShowsThePositionAgain) {
    UiMode = UiIdle;
    // The axes' own counters, no position monitor, no independent Z.
    PmonActive = false;
    Glob.IndepZUse = 0;
    CurPosMm = AxisPos4{12.5L, 7, -3, 0};
    op.onAsk = [](const Question&) { Glob.RefBodLoc.X = -5; };
    op.Then(MrOk, {}, LocalDialogName);
    SBtnChangeLocClick();
    ASSERT_TRUE(op.Done());
    const std::vector<std::string> shown = op.TextsOn(Display::Position);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "12.500;7.000;-3.000;0.000");
    CurPosMm = AxisPos4{};
}

// A No to the reference tool's question ends the global command before the
// reference dialog, mode back to idle.
TEST_F(RefPointCommandsTest, RefusingTheReferenceToolEndsTheGlobalCommand) {
    Glob.InputTClamp = 1;
    Glob.ReferenceToolNum = 2;
    SpindleTool.AktTool = 5;
    op.Then(MrNo, {}, ConfirmDialogName);
    SBtnChangeGlobClick();
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_TRUE(Logged("Usr:Change glob. ref. point End"));
    EXPECT_EQ(SpindleTool.AktTool, 5);
}

// With the reference tool in the spindle the reference dialog opens at once
// (mode 1), the stop button on meanwhile and back off afterwards.
TEST_F(RefPointCommandsTest, TheGlobalCommandOpensTheReferenceDialog) {
    Glob.InputTClamp = 1;
    Glob.ReferenceToolNum = 2;
    SpindleTool.AktTool = -2;
    bool stopOn = false;
    int mode = 0;
    op.onAsk = [&](const Question&) {
        stopOn = ButtonState(MachineButton::Stop) != 0;
        mode = UiMode;
    };
    op.Then(MrOk, {}, RefBodDialogName);
    SBtnChangeGlobClick();
    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(stopOn);
    EXPECT_EQ(mode, UiRefPointDialog);
    EXPECT_EQ(ButtonState(MachineButton::Stop), 0);
}

// A job beyond the travel locks the start, not the work zero that brings it
// inside: the reference dialog opens then; any other lock cause still
// refuses the command with the lock's box.
TEST_F(RefPointCommandsTest, PathsBeyondTheLimitsLeaveTheWorkZeroReachable) {
    const struct {
        const char* name;
        bool homed;
        bool opens;
    } cases[] = {{"limits", true, true}, {"limits and not homed", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        op.questions.clear();
        LoadedJob.JobFileName = "/jobs/part.nc";
        Glob.RequireMinMaxOk = 1;
        Glob.RequireRefMoveOk = 1;
        LoadedJob.MinMaxOk = 0;
        MachineHomed = c.homed;
        ASSERT_NE(MachineLockCause(), 0);
        if (c.opens) {
            EXPECT_EQ(MachineLockCause(), 10);
            op.Then(MrOk, {}, RefBodDialogName);
        } else {
            op.Then(MrOk, {}, MsgDialogName);
        }
        SBtnChangeGlobClick();
        EXPECT_TRUE(op.Done());
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].dialog, c.opens ? RefBodDialogName : MsgDialogName);
        EXPECT_TRUE(Logged("Usr:Change glob. ref. point End"));
    }
}

// On the machine, with the main window's own switches: the reference-point
// dialog ends by OK or by Cancel, and the menus and the Ready state the
// command took away are back.
class RefPointCommandOnTheMachine : public test::ManualLinkTest {
protected:
    void SetUp() override {
        ManualLinkTest::SetUp();
        MachineHomed = true;
        PlcCfgOk = 1;
        IpolIdOk = true;
        MagStatusOk = 1;
        DynCorrOk = InputStabOk = DiskOk = RamOk = true;
        LoadedJob.MinMaxOk = 1;
        Glob.RefBodGlob = {5, 6, -2, 0};
        StartAt({1000, 2000, -200, 0});
        InstallMainWindowControls(&MainFormControls());
    }
    void TearDown() override {
        InstallMainWindowControls(nullptr);
        ManualLinkTest::TearDown();
    }
};

TEST_F(RefPointCommandOnTheMachine, MenusAndReadyComeBackAfterOkAndAfterCancel) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        UiMode = UiIdle;
        MenuOn();
        ASSERT_EQ(StateLine.Text, "[Připraven]");
        bool menusMeanwhile = true;
        std::string stateMeanwhile;
        test::ScriptedOperator op;
        OperatorScope scope{op};
        op.onAsk = [&](const Question& q) {
            if (q.dialog != RefBodDialogName) return;
            menusMeanwhile = MainPanelView.menus;
            stateMeanwhile = StateLine.Text;
            RefDialogOpen();
            RefDialogCellClick(1, 1);
            RefDialogKeyPress('7');
            RefDialogKeyPress('\r');
            ok ? RefDialogOk() : RefDialogCancel();
        };
        op.Then(ok ? MrOk : MrCancel, {}, RefBodDialogName);
        SBtnChangeGlobClick();
        EXPECT_TRUE(op.Done());
        EXPECT_FALSE(menusMeanwhile);
        EXPECT_EQ(stateMeanwhile.find("[Připraven]"), std::string::npos);
        EXPECT_TRUE(MainPanelView.menus);
        EXPECT_EQ(StateLine.Text, "[Připraven]");
        EXPECT_EQ(UiMode, UiIdle);
        EXPECT_EQ(Glob.RefBodGlob.X, ok ? 7 : 5);
        Glob.RefBodGlob = {5, 6, -2, 0};
    }
}

}  // namespace
}  // namespace tolvex
