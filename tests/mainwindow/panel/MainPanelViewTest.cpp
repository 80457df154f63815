/*
 * Checks the state the main window draws its menus, panel buttons, view pictures and labels from,
 * as it is switched off and on around machine operations. The routines change the global
 * MainPanelView, and what they tell the window is collected by a scripted operator. The last test
 * reaches the same state through the MainWindowControls interface instead of calling the routines
 * directly. The state outlives a single call, so within a test the order of the steps matters.
 */
#include "mainwindow/panel/MainPanelView.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Operator.h"
#include "config/Glob.h"
#include "job/ViewMenuChecks.h"
#include "config/StylePaths.h"
#include "machine/ProgramState.h"
#include "comm/link/LinkState.h"
#include "machine/session/RunState.h"
#include "machine/states/ActivityStates.h"
#include "machine/io/MachineModes.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"
#include "support/ScriptedOperator.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

// The picture paths are built from the style, so it is set before each test. The scope refers to
// op and must be declared after it, so that it is destroyed first.
class MainPanelViewTest : public testing::Test {
protected:
    void SetUp() override { Glob.GuiStyle = "Std"; }
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

TEST_F(MainPanelViewTest, MenusOffAndOnAndTheReadyStateOnlyWithoutARunningProgram) {
    ResetRunState();
    LinkOpen = true;
    SetStateReady();
    // Fatal on purpose: if the tag were not there now, the later check for an empty line would
    // prove nothing.
    ASSERT_EQ(StateLine.Text, "[Připraven]");
    // A mode other than Ready lets the two MenuOn calls be told apart: the first must leave Busy,
    // the second must replace it.
    MachineMode = TMachineMode::Busy;
    MenuOff();
    EXPECT_FALSE(MainPanelView.menus);
    EXPECT_EQ(StateLine.Text, "") << "the menus off take the ready tag away";
    RunEnabled = true;
    MenuOn();
    EXPECT_TRUE(MainPanelView.menus);
    EXPECT_EQ(MachineMode, TMachineMode::Busy) << "a running program keeps its state";
    EXPECT_EQ(StateLine.Text, "");
    RunEnabled = false;
    MenuOn();
    EXPECT_EQ(MachineMode, TMachineMode::Ready);
    EXPECT_EQ(StateLine.Text, "[Připraven]");
    int menuShows = 0;
    // One menu message for MenuOff and one for each MenuOn, even the one that leaves the machine
    // state alone.
    for (const auto& s : op.shown) menuShows += s.target == "TMainForm.PanelSet" && s.text == PanelPartMenus;
    EXPECT_EQ(menuShows, 3);
    ResetRunState();
}

TEST_F(MainPanelViewTest, PanelButtonsComeBackAsTheyWereAfterNestedSwitchOffs) {
    TMainPanelView& v = MainPanelView;
    // A mix of lit and dark buttons, so that a switch-on which simply lit everything would be
    // noticed.
    v.buttons = {true, false, true, true, false, true, true};
    const auto before = v.buttons;
    PanelSetOff();
    for (bool on : v.buttons) EXPECT_FALSE(on);
    EXPECT_EQ(v.cycleStartPicture, StylePicturePath("CycleStartBtn_disab48x48.bmp"));
    // The second switch-off must not save the buttons again: they are all dark by now, and the
    // switch-on would bring back that darkness. Switch-offs are not counted either, since a single
    // PanelSetOn ends both.
    PanelSetOff();  // an activity inside another
    PanelSetOn();
    EXPECT_EQ(v.buttons, before);
    EXPECT_EQ(v.cycleStartPicture, StylePicturePath("CycleStartBtn48x48.bmp"));
    PanelSetOn();
    EXPECT_EQ(v.buttons, before) << "a switch-on without a switch-off keeps the panel";

    v.buttons[SbtnCycleStart] = false;
    PanelSetOff();
    PanelSetOn();
    EXPECT_EQ(v.cycleStartPicture, StylePicturePath("CycleStartBtn_disab48x48.bmp"));
    PanelSetOff();
    // While the panel is off, the new value goes into the saved state and the button stays dark.
    // It was saved as disabled, so finding it lit after the switch-on can only come from this
    // call.
    SetCycleStartEnabled(true);  // the extents check while the panel is off
    EXPECT_FALSE(v.buttons[SbtnCycleStart]);
    PanelSetOn();
    EXPECT_TRUE(v.buttons[SbtnCycleStart]);
}

// Pressing one button raises the others of its group. Pictures 0 to 2 belong to the three
// directions, 3 and 4 to objects and limits, and 5 to the tool view, which toggles by itself. The
// cases run in order: the last two expect mode 3 because Front left it there and they do not touch
// it.
TEST_F(MainPanelViewTest, ViewButtonsShowWhichOneIsDown) {
    const std::string d = "_down46x46.bmp", u = "46x46.bmp";
    struct Case {
        ViewButton button;
        size_t first;
        std::vector<std::string> pictures;
        int viewMode;
    } cases[] = {
        {ViewButton::Top, 0, {"BtnTopView" + d, "BtnLeftView" + u, "BtnFrontView" + u}, 1},
        {ViewButton::Left, 0, {"BtnTopView" + u, "BtnLeftView" + d, "BtnFrontView" + u}, 2},
        {ViewButton::Front, 0, {"BtnTopView" + u, "BtnLeftView" + u, "BtnFrontView" + d}, 3},
        {ViewButton::Objects, 3, {"BtnAllObjView" + d, "BtnLimitsView" + u}, 3},
        {ViewButton::Limits, 3, {"BtnAllObjView" + u, "BtnLimitsView" + d}, 3},
    };
    for (const Case& c : cases) {
        FbtnMouseDown(c.button);
        for (size_t i = 0; i < c.pictures.size(); ++i)
            EXPECT_EQ(MainPanelView.viewPictures[c.first + i], StylePicturePath(c.pictures[i])) << c.pictures[i];
        EXPECT_EQ(ViewState.ViewMode, c.viewMode);
    }
    ViewMenuChecks.ToolCam3dMnu = false;
    FbtnMouseDown(ViewButton::ToolView);
    EXPECT_TRUE(ViewMenuChecks.ToolCam3dMnu);
    EXPECT_EQ(MainPanelView.viewPictures[5], StylePicturePath("BtnToolView" + d));
    FbtnMouseDown(ViewButton::ToolView);
    EXPECT_FALSE(ViewMenuChecks.ToolCam3dMnu);
    EXPECT_EQ(MainPanelView.viewPictures[5], StylePicturePath("BtnToolView" + u));
    const size_t shown = op.shown.size();
    FbtnMouseDown(ViewButton::Other);
    EXPECT_EQ(op.shown.size(), shown) << "the other buttons sharing the handler change nothing";
}

// What long machine operations switch reaches the window's own routines.
TEST_F(MainPanelViewTest, TheMainWindowsControlsMapToItsRoutines) {
    MainWindowControls& w = MainFormControls();
    // Must come first, as the check below expects the timer's message at index 0 of what was
    // shown.
    w.SetPollTimer(false);
    w.SetMenus(false);
    w.SetPanelButtons(false);
    w.SetLabelColour(Display::HomeStateX, LabelColour::Error);
    w.SetLabelVisible(Display::HomeDistanceY, false);
    EXPECT_FALSE(MainPanelView.menus);
    EXPECT_TRUE(MainPanelView.buttonsOff);
    EXPECT_EQ(MainPanelView.labelColours[Display::HomeStateX], LabelColour::Error);
    EXPECT_FALSE(MainPanelView.labelVisible[Display::HomeDistanceY]);
    ASSERT_FALSE(op.shown.empty());
    EXPECT_EQ(op.shown[0].target, "TMainForm.IntTimer");
    EXPECT_EQ(op.shown[0].text, "0");
    // Switching back on also checks the other direction, and leaves the shared view with its menus
    // and buttons on.
    w.SetPollTimer(true);
    w.SetMenus(true);
    w.SetPanelButtons(true);
    EXPECT_TRUE(MainPanelView.menus);
    EXPECT_FALSE(MainPanelView.buttonsOff);
}

}  // namespace
}  // namespace tolvex
