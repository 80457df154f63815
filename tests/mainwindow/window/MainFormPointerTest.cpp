/*
 * Checks how the main window handles a pick in the 2D view, the F10 key and the decision to start
 * the screen timer. The tests set the globals that the code reads, then compare return values, the
 * label texts in RefDialogView and what the scripted operator recorded. The fixture gives every
 * test the same view window and labels, and afterwards puts back the settings, dialog and mode
 * globals.
 */
#include "mainwindow/window/MainFormPointer.h"

#include <gtest/gtest.h>

#include <string>

#include "base/AppState.h"
#include "config/Glob.h"
#include "machine/ProgramState.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/RefPointDialog.h"
#include "support/ScriptedOperator.h"
#include "base/Operator.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

class MainFormPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedGlob_ = Glob;
        savedDlg_ = RefDlg;
        savedView_ = RefDialogView;
        savedMode_ = UiMode;
        // 2 pixels per mm over X 10..110, Y 20..70, 100 pixels high.
        ViewState.View2DScale = 2;
        ViewState.View2DMin = {10, 20, 0, 0};
        ViewState.View2DMax = {110, 70, 0, 0};
        ViewState.View2DHeightPx = 100;
        // Marker texts let a test tell a label that was left alone from one that was written.
        RefDialogView.refLabels = {"r1", "r2", "r3", "r4"};
        RefDialogView.merLabels = {"m1", "m2", "m3", "m4"};
    }
    void TearDown() override {
        Glob = savedGlob_;
        RefDlg = savedDlg_;
        RefDialogView = savedView_;
        UiMode = savedMode_;
        // Set to false rather than restored, because the timer test writes it.
        RunEnabled = false;
    }
    // The loop has no early exit, so a later entry wins: the result is the last text shown on the
    // target since the list was cleared.
    std::string ShownOn(const std::string& target) const {
        std::string text = "<none>";
        for (const auto& s : op.shown)
            if (s.target == target) text = s.text;
        return text;
    }

    // The scope is built from op, so op has to be declared first; it is then also destroyed last.
    test::ScriptedOperator op;
    OperatorScope scope{op};

private:
    TGlob savedGlob_;
    TRefPointDialog savedDlg_;
    TRefDialogView savedView_;
    int savedMode_ = 0;
};

// The point goes to the active column only, in drawing millimetres with three
// decimals, and the dialog comes forward only when it is the activity.
TEST_F(MainFormPointerTest, CtrlClickPutsThePointIntoTheActiveColumn) {
    UiMode = UiJog;
    RefDlg.MeasuringActive = true;
    // X is 10 + 20 / 2 = 20. Pixel rows count down from the top edge, so Y is 70 - 40 / 2 = 50.
    ASSERT_TRUE(FormMouseDownPick(20, 40));
    EXPECT_EQ(ShownOn("LbMerX"), "  20.000");
    EXPECT_EQ(ShownOn("LbMerY"), "  50.000");
    EXPECT_EQ(RefDialogView.merLabels[0], "  20.000");
    EXPECT_EQ(RefDialogView.merLabels[1], "  50.000");
    EXPECT_EQ(RefDialogView.merLabels[2], "m3");
    EXPECT_EQ(RefDialogView.refLabels[0], "r1");
    EXPECT_EQ(ShownOn("LbRefX"), "<none>");
    EXPECT_EQ(ShownOn("TRefBodDialog.Show"), "<none>");

    op.shown.clear();
    UiMode = UiRefPointDialog;
    RefDlg.MeasuringActive = false;
    // Beyond the window's right and top edges the point stays on them.
    ASSERT_TRUE(FormMouseDownPick(1000, -50));
    // Without the limit the point would be X 10 + 1000 / 2 = 510 and Y 70 + 50 / 2 = 95.
    EXPECT_EQ(ShownOn("LbRefX"), " 110.000");
    EXPECT_EQ(ShownOn("LbRefY"), "  70.000");
    EXPECT_EQ(RefDialogView.refLabels[0], " 110.000");
    // Still the first pick's text, as this pick went to the other column.
    EXPECT_EQ(RefDialogView.merLabels[0], "  20.000");
    EXPECT_NE(ShownOn("TRefBodDialog.Show"), "<none>");
}

// Each refusal is tried alone: idle mode with a valid scale, then an accepted mode with scale 0. A
// refused pick shows nothing and leaves the label as it was.
TEST_F(MainFormPointerTest, NoPickWhileIdleOrBeforeTheViewHasAScale) {
    UiMode = UiIdle;
    EXPECT_FALSE(FormMouseDownPick(20, 40));
    UiMode = UiJog;
    ViewState.View2DScale = 0;
    EXPECT_FALSE(FormMouseDownPick(20, 40));
    EXPECT_TRUE(op.shown.empty());
    EXPECT_EQ(RefDialogView.merLabels[0], "m1");
}

// On the Ylp screen F10 counts as taken even with the grid disabled, but then no key reaches the
// grid.
TEST_F(MainFormPointerTest, F10GoesToTheYlpGridOnlyOnTheYlpScreen) {
    struct Case {
        int key;
        int guiType;
        bool gridEnabled;
        bool taken;
        bool passed;
    } cases[] = {
        {KeyF10, 1, true, true, true},
        {KeyF10, 1, false, true, false},
        {KeyF10, 0, true, false, false},
        {KeyF10 - 1, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " screen " << c.guiType << " grid " << c.gridEnabled);
        op.shown.clear();
        Glob.GUItype = static_cast<uint8_t>(c.guiType);
        EXPECT_EQ(FormShortCut(c.key, c.gridEnabled), c.taken);
        EXPECT_EQ(ShownOn("TMainForm.YlpStrGridPositionKeyDown"), c.passed ? "121" : "<none>");
    }
}

// The first row meets all four conditions; each later row breaks exactly one of them.
TEST_F(MainFormPointerTest, TheScreenTimerComesBackOnlyForAnIdleInitialisedGlView) {
    struct Case {
        bool useGl, running, timerOn, initialised, start;
    } cases[] = {
        {true, false, false, true, true},   {false, false, false, true, false}, {true, true, false, true, false},
        {true, false, true, true, false},   {true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useGl << c.running << c.timerOn << c.initialised);
        Glob.UseGL = c.useGl;
        RunEnabled = c.running;
        EXPECT_EQ(MainMenuChange(c.timerOn, c.initialised), c.start);
    }
}

}  // namespace
}  // namespace tolvex
