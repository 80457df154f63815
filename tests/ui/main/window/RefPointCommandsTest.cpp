#include "ui/main/window/RefPointCommands.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "machine/MachineFlags.h"
#include "machine/io/MachineButtons.h"
#include "comm/link/LinkState.h"
#include "machine/sequences/RefDialogPositions.h"
#include "plc/PlcRecord.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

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
        Glob.RVymenaNastroje.MagStatusOk = 1;
        DynCorrOk = InputStabOk = DiskOk = RamOk = true;
        Glob.MinMaxOk = 1;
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
    for (const auto& s : op.shown) refreshed |= s.target == RefBodViewTarget;
    EXPECT_TRUE(refreshed);
}

// A No to the reference tool's question ends the global command before the
// reference dialog, mode back to idle.
TEST_F(RefPointCommandsTest, RefusingTheReferenceToolEndsTheGlobalCommand) {
    Glob.InputTClamp = 1;
    Glob.ReferenceToolNum = 2;
    Glob.AktTool = 5;
    op.Then(MrNo, {}, ConfirmDialogName);
    SBtnChangeGlobClick();
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_TRUE(Logged("Usr:Change glob. ref. point End"));
    EXPECT_EQ(Glob.AktTool, 5);
}

// With the reference tool in the spindle the reference dialog opens at once
// (mode 1), the stop button on meanwhile and back off afterwards.
TEST_F(RefPointCommandsTest, TheGlobalCommandOpensTheReferenceDialog) {
    Glob.InputTClamp = 1;
    Glob.ReferenceToolNum = 2;
    Glob.AktTool = -2;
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

}  // namespace
}  // namespace tolvex
