/*
 * Checks how the settings dialog's frame behaves, from its table of pages and the choice of a page
 * to opening, closing, OK and the two calls that run the whole dialog. The cases work on
 * program-wide state such as ConfigDialogState, Glob, UiMode and Log, and no fixture resets it
 * between them. Where a dialog would wait for the operator, a ScriptedOperator answers with
 * results queued beforehand under the dialog's name.
 */
#include "settings/dialog/ConfigDialogFrame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/AppState.h"
#include "base/runstate/ConfigDialogState.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "settings/dialog/ParamEdit.h"

namespace tolvex {
namespace {

TEST(ConfigPagesTable, TwentyFivePagesInListOrderWithTheirTimerAndLockMarks) {
    const auto& pages = ConfigPages();
    ASSERT_EQ(pages.size(), static_cast<size_t>(ConfigPageCount));
    EXPECT_STREQ(pages[PageKomunikace].name, "TabSheetKomunikace");
    EXPECT_STREQ(pages[PagePlc].name, "TabSheetPlc");
    EXPECT_STREQ(pages[24].caption, "Ostatní");
    int subPages = 0, pageControls = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        // The table's timer mark and TimerRunsOnPage state the same rule twice, so a change to one
        // has to be made in the other.
        EXPECT_EQ(pages[i].timer, TimerRunsOnPage(static_cast<int>(i))) << pages[i].name;
        subPages += static_cast<int>(pages[i].subPages.size());
        pageControls += pages[i].pageControl != nullptr;
    }
    // With the frame's own page control: 13 page controls, 63 pages (the
    // digital-I/O test switches have a sub-page of their own).
    EXPECT_EQ(pageControls + 1, 13);
    // With 25 pages, the sub-pages in the table have to add up to 38.
    EXPECT_EQ(subPages + ConfigPageCount, 63);
}

TEST(ConfigPagesTable, SubPageCaptionsArePaddedAndTheStylePagesKeepTheirs) {
    EXPECT_EQ(SubPageCaptions("PageControlDIO"),
              (std::vector<std::string>{" DIO 1  ", " DIO 2  ", " DIO 3  ", " Nastavení  ", " Help  ", " Test  "}));
    EXPECT_EQ(SubPageCaptions("PageControlOther")[2], " Systémové 2  ");
    EXPECT_TRUE(SubPageCaptions("PageControlStyles").empty());
}

// The page chosen in the side list and the live display's timer afterwards.
TEST(ChoosePage, TheListsRuleDecidesTheTimerAfterTheShowHandler) {
    const struct {
        int page;
        bool timer;
    } cases[] = {{4, true}, {5, false}, {16, true}, {3, false}, {19, false}, {15, true}};
    for (const auto& c : cases) {
        // Starts from the opposite value, so a ChoosePage that left the timer alone would fail:
        // page 4 begins with it off and must switch it on.
        ConfigDialogState.TimOn = !c.timer;
        ChoosePage(c.page);
        EXPECT_EQ(ConfigDialogState.TimOn, c.timer) << c.page;
        EXPECT_EQ(ConfigDialogState.ActivePage, c.page);
    }
}

TEST(ConfigDialogOpening, ReopensOnItsPageWithTheTimerAndRepaintsEveryGrid) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(20);
    // Page 4 is one that runs the timer; on page 5 the restart after reopening could not be seen.
    ChoosePage(4);
    ConfigDialogCloses();
    EXPECT_FALSE(ConfigDialogState.TimOn);
    ConfigDialogState.LastShownInputWords.fill(3);
    ConfigDialogOpens();
    ConfigDialogOpened();
    EXPECT_EQ(UiMode, UiConfigDialog);
    EXPECT_EQ(ConfigDialogState.ActivePage, 4);
    EXPECT_TRUE(ConfigDialogState.TimOn);
    for (uint16_t w : ConfigDialogState.LastShownInputWords) EXPECT_EQ(w, NoInputWordShown);
    EXPECT_TRUE(test::Logged("Sys:MachineParamDg Open"));
}

TEST(ConfigDialogClosing, CancelLogsAndEveryCloseStopsTheTimerAndDropsThePlcSelection) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(20);
    // Choosing page 16 switches the timer on, so finding it off below is the work of the close.
    ChoosePage(16);
    RPlc.SelectedEvent = 5;
    EXPECT_EQ(ConfigDialogCancel(), MrCancel);
    ConfigDialogCloses();
    EXPECT_TRUE(test::Logged("Usr:Cancel"));
    EXPECT_FALSE(ConfigDialogState.TimOn);
    EXPECT_EQ(RPlc.SelectedEvent, -1);
}

TEST(ConfigDialogOkAction, ARefusedEntryKeepsTheDialogOpenAndTakesNothingBack) {
    // OK writes the set-up log into the program folder's "Logs".
    test::TempProgDir dir;
    std::filesystem::create_directories(dir.File("Logs"));
    TConfigControls c;
    FillPageItems(c);
    ParamToEdit(c);
    Glob.ZoomInRatio = 2;
    // One good entry next to a bad one: ZoomInRatio must stay 2 after the first OK, since a single
    // refusal holds back the valid 5 as well.
    c["EditZoomRatio"].text = "5";
    c["EditMinPulsu"].text = "zero";
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrOk, {}, MsgDialogName);
    std::vector<std::string> refused;
    EXPECT_EQ(ConfigDialogOk(c, refused), 0);
    EXPECT_EQ(refused, std::vector<std::string>{"EditMinPulsu"});
    EXPECT_EQ(Glob.ZoomInRatio, 2);
    c["EditMinPulsu"].text = "12";
    EXPECT_EQ(ConfigDialogOk(c, refused), MrYes);
    // The same vector still held EditMinPulsu from the first try, so ConfigDialogOk has to empty
    // it itself.
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(Glob.ZoomInRatio, 5);
    EXPECT_EQ(Glob.MinSpeedValue, 12);
    EXPECT_TRUE(test::Logged("Sys:MachineParamDg Close"));
}

TEST(OpenMachineSettings, RunsThePlcEventsAroundTheDialogAndRestoresTheMode) {
    std::vector<int> events;
    InstallPlcEventRunner([&](int e) {
        events.push_back(e);
        return true;
    });
    UiMode = UiIdle;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrYes, {}, ConfigDialogName).Then(MrCancel, {}, ConfigDialogName);
    EXPECT_EQ(OpenMachineSettings(), MrYes);
    EXPECT_EQ(OpenMachineSettings(), MrCancel);
    // Event 214 precedes each dialog; 215 follows the MrYes answer and 216 the MrCancel one.
    EXPECT_EQ(events, (std::vector<int>{214, 215, 214, 216}));
    EXPECT_EQ(UiMode, UiIdle);
    // The runner refers to the local events vector, so it must be removed before that vector goes
    // out of scope.
    InstallPlcEventRunner(nullptr);
}

TEST(OpenMachineSettings, TheOperatorScreenOpensTheCommunicationPageWithoutEvents) {
    std::vector<int> events;
    InstallPlcEventRunner([&](int e) {
        events.push_back(e);
        return true;
    });
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrCancel, {}, ConfigDialogName);
    EXPECT_EQ(OpenCommunicationSettings(), MrCancel);
    // Stops here if nothing was asked, because questions[0] would then read past the end.
    ASSERT_EQ(op.questions.size(), 1u);
    // The page to open on is passed as text in the question's value.
    EXPECT_EQ(op.questions[0].value, "3");
    EXPECT_EQ(op.questions[0].safeResult, MrCancel);
    EXPECT_TRUE(events.empty());
    InstallPlcEventRunner(nullptr);
}

}  // namespace
}  // namespace tolvex
