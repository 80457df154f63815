#include "mainwindow/userpanel/UsrPanelEditor.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "base/Log.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "comm/link/LinkState.h"
#include "machine/moves/MoveLoopSteps.h"
#include "machine/moves/Overrides.h"
#include "machine/PlcSeam.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

class UsrPanelEditorTest : public testing::Test {
protected:
    UsrPanelEditorTest() : scope_(op) {}
    test::ScriptedOperator op;

private:
    OperatorScope scope_;
};

// A new line takes the three numbers truncated and six buttons of
// function 1; a text that is no number, more than six buttons or an
// eleventh line adds nothing.
TEST_F(UsrPanelEditorTest, AppendedLinesAndRefusedOnes) {
    TRTolvUsrPanel p;
    TUsrLineSizes sizes;
    p.Btn[1][1].Capt = "old";
    ASSERT_TRUE(UsrPanelAppendLine(p, sizes, "30.7", "3", "2,5"));
    EXPECT_EQ(p.Lines, 1);
    EXPECT_EQ(sizes.Height[1], 30);
    EXPECT_EQ(p.BtnCount[1], 3);
    EXPECT_EQ(sizes.Spacing[1], 2);
    EXPECT_EQ(p.Btn[1][1].Capt, "");
    EXPECT_EQ(p.Btn[1][1].Func, 0);

    struct Case {
        const char *height, *count, *spacing, *label;
    } const refused[] = {
        {"x", "1", "3", "Výška řádku (px)"},
        {"25", "-1", "3", "Počet tlačítek (1-9)"},
        {"25", "7", "3", "Počet tlačítek (1-9)"},
        {"25", "1", "", "Mezi tlačítky (px)"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.label);
        op.Then(MrOk, {}, MsgDialogName);
        EXPECT_FALSE(UsrPanelAppendLine(p, sizes, c.height, c.count, c.spacing));
        EXPECT_EQ(op.questions.back().text, std::string("Špatné číslo: ") + c.label);
    }
    EXPECT_EQ(p.Lines, 1);
    for (int l = 2; l <= UsrPanelLines; ++l) ASSERT_TRUE(UsrPanelAppendLine(p, sizes, "25", "6", "3"));
    EXPECT_FALSE(UsrPanelAppendLine(p, sizes, "25", "1", "3"));
    EXPECT_EQ(p.Lines, UsrPanelLines);
    EXPECT_TRUE(op.Done());
}

// "Přidat" asks the line dialog with its defaults; "Smazat" drops the last
// line; OK takes the working copy into the chosen panel.
TEST_F(UsrPanelEditorTest, AddDeleteAndOkOnTheWorkingCopy) {
    Glob.UsrPanelRun.Lines = 2;
    Glob.UsrPanelRun.BtnCount = {0, 1, 2};
    Glob.UsrPanelRun.Btn[1][1].Capt = "first";
    UsrPanelDialogShow(UsrPanelRunNo);
    EXPECT_EQ(UsrPanelEdit.runtime.Index.size(), 3u);

    op.Then(Answer{MrOk, {}, {"20", "2", "4"}}, UsrPanelLineDialogName);
    EXPECT_TRUE(UsrPanelAddLine());
    EXPECT_EQ(op.questions.back().items, (std::vector<std::string>{"25", "1", "3"}));
    EXPECT_EQ(UsrPanelEdit.runtime.Index.size(), 5u);
    op.Then(MrCancel, {}, UsrPanelLineDialogName);
    EXPECT_FALSE(UsrPanelAddLine());

    EXPECT_TRUE(UsrPanelDeleteLine(UsrPanelEdit.copy, UsrPanelEdit.sizes));
    EXPECT_TRUE(UsrPanelDeleteLine(UsrPanelEdit.copy, UsrPanelEdit.sizes));
    EXPECT_EQ(UsrPanelEdit.copy.Lines, 1);
    EXPECT_EQ(UsrPanelEdit.copy.BtnCount[2], 0);
    EXPECT_EQ(UsrPanelEdit.runtime.Index.size(), 1u);
    EXPECT_EQ(Glob.UsrPanelRun.Lines, 2) << "nothing stored before OK";
    UsrPanelDialogOk();
    EXPECT_EQ(Glob.UsrPanelRun.Lines, 1);
    EXPECT_EQ(Glob.UsrPanelRun.Btn[1][1].Capt, "first");
    EXPECT_EQ(UsrPanelShape.Sizes[UsrPanelRunNo].Height[3], 25) << "the deleted line's sizes back to a new line's";
    EXPECT_EQ(Glob.UsrPanelIdle.Lines, 0);

    TRTolvUsrPanel empty;
    TUsrLineSizes sizes;
    EXPECT_FALSE(UsrPanelDeleteLine(empty, sizes));
    EXPECT_TRUE(op.Done());
}

// The button dialog shows a button and OK stores what was edited.
TEST_F(UsrPanelEditorTest, ButtonSettingsShownAndStored) {
    TRTolvUsrPanel p;
    p.Lines = 1;
    p.BtnCount[1] = 2;
    p.Btn[1][2] = {"Chlazení", "img.bmp", 8, "x"};
    TUsrBtnCfg c = UsrBtnCfgShow(p, 1, 2);
    EXPECT_EQ(c.caption, "Chlazení");
    EXPECT_EQ(c.function, 8);
    EXPECT_EQ(c.functions.size(), 257u);
    c.caption = "Ofuk";
    c.function = 16;
    c.value = "";
    UsrBtnCfgOk(p, 1, 2, c);
    EXPECT_EQ(p.Btn[1][2].Capt, "Ofuk");
    EXPECT_EQ(p.Btn[1][2].Func, 16);
    EXPECT_EQ(p.Btn[1][2].Ico, "img.bmp");
}

// While the configuration dialog runs, a panel button opens its settings
// and runs nothing; otherwise its function runs (here: a new button's
// spindle with no speed shows the number box).
TEST_F(UsrPanelEditorTest, ClickDuringTheConfigurationOpensTheButtonDialog) {
    Glob.UsrPanelIdle.Lines = 1;
    Glob.UsrPanelIdle.BtnCount[1] = 1;
    UsrPanelShape.MainPanelTolvUsrPanel = 1;
    InitTolvUsrPanel();
    op.shown.clear();
    UiMode = UiConfigDialog;
    op.Then(MrOk, {}, UsrPanelBtnCfgDialogName);
    TolvUsrPanSbtnClick(0);
    EXPECT_EQ(op.questions.size(), 1u);
    ASSERT_EQ(op.shown.size(), 2u) << "the panels built again";
    EXPECT_EQ(op.shown[0].target, "TMainForm.GrBoxTolvUsrPanel");
    EXPECT_EQ(op.shown[1].target, "TMainForm.GrBoxTolvUsrPanelRun");
    TolvUsrPanSbtnMouseDown(0);
    TolvUsrPanSbtnMouseUp(0);
    UiMode = UiIdle;
    op.Then(MrOk, {}, MsgDialogName);
    TolvUsrPanSbtnClick(0);
    EXPECT_EQ(op.questions.size(), 2u);
    TolvUsrPanSbtnClick(7);  // no such button
    EXPECT_EQ(UsrButtonFunction(0), 1);
    EXPECT_EQ(UsrButtonFunction(7), 0);
    EXPECT_TRUE(op.Done());
}

// The configuration dialog's editor: OK shows the stored panels at once,
// Cancel leaves the window as it is.
TEST_F(UsrPanelEditorTest, EditorFromTheConfigurationShowsThePanelsAfterOk) {
    op.Then(MrCancel, {}, UsrPanelDialogName);
    EXPECT_FALSE(EditUsrPanel(1));
    EXPECT_TRUE(op.shown.empty());
    op.Then(MrOk, {}, UsrPanelDialogName);
    EXPECT_TRUE(EditUsrPanel(1));
    EXPECT_EQ(op.questions.back().value, "1");
    ASSERT_EQ(op.shown.size(), 2u);
    EXPECT_EQ(op.shown[1].target, "TMainForm.GrBoxTolvUsrPanelRun");
    EXPECT_TRUE(op.Done());
}

// A run panel's button pressed while the job's send lets messages through
// cannot send there: its function waits for the move loop, in the order
// pressed; outside a job such a press runs nothing.
TEST_F(UsrPanelEditorTest, PressDuringASendWaitsForTheMoveLoop) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(20);
    Glob.UsrPanelRun.Lines = 1;
    Glob.UsrPanelRun.BtnCount[1] = 2;
    Glob.UsrPanelRun.Btn[1][1].Func = 257;  // PLC event 229
    Glob.UsrPanelRun.Btn[1][2].Func = 258;  // PLC event 230
    InitTolvUsrPanel();
    op.shown.clear();
    std::vector<int> events;
    InstallPlcEventRunner([&](int event) {
        events.push_back(event);
        return true;
    });
    JobInProgress = true;
    LinkWaitDepth = 1;
    TolvUsrPanSbtnClick(1);
    TolvUsrPanSbtnClick(0);
    EXPECT_TRUE(events.empty());
    LinkWaitDepth = 0;
    EXPECT_TRUE(ServeOperatorRequests(false));
    EXPECT_EQ(events, (std::vector<int>{230, 229}));
    EXPECT_TRUE(ServeOperatorRequests(false));
    EXPECT_EQ(events.size(), 2u) << "each press runs once";
    // Paused, the link is free: the press runs at once.
    TolvUsrPanSbtnClick(0);
    EXPECT_EQ(events.size(), 3u);
    JobInProgress = false;
    LinkWaitDepth = 1;
    TolvUsrPanSbtnClick(0);
    LinkWaitDepth = 0;
    ServeOperatorRequests(false);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_TRUE(test::Logged("Err:Link busy, user button function 258 not run"));
    InstallPlcEventRunner({});
}

// The line dialog's log lines.
TEST_F(UsrPanelEditorTest, LineDialogLogLines) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(20);
    UsrLineDialogShow();
    UsrLineDialogClose(false);
    EXPECT_TRUE(test::Logged("Sys:UsrLineCfgDg Open"));
    EXPECT_TRUE(test::Logged("Usr:Cancel"));
    EXPECT_TRUE(test::Logged("Sys:UsrLineCfgDg Close"));
}

}  // namespace
}  // namespace tolvex
