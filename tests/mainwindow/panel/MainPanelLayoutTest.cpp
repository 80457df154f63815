/*
 * Checks how the main panel's boxes are stacked for a given set of visible boxes, how flags in
 * Glob become that set, the feed unit and the lamp names, and when the window is told of a new
 * layout. The placing tests go through Shown, which bypasses the flags, while the flag test reads
 * MainPanelFlags and looks at no positions. Glob, StartupDone and Log are global state, so the
 * tests write what they need there before the call they check.
 */
#include "mainwindow/panel/MainPanelLayout.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "mainwindow/panel/InputLeds.h"
#include "mainwindow/panel/MainPanelView.h"

namespace tolvex {
namespace {

// Indexed by box. The heights all differ, so an expected top shows which boxes lie between a box
// and its edge: 192 is 2 + 100 + 90.
constexpr std::array<int, MainPanelBoxCount> kHeights = {100, 90, 80, 70, 40, 50, 60, 66, 30};
constexpr int kPanel = 700;

// The visible flags must be set before the placing, because a hidden box takes up no room in its
// stack.
TMainPanelLayout Shown(std::initializer_list<int> boxes) {
    TMainPanelLayout l;
    for (int b : boxes) l.visible[static_cast<size_t>(b)] = true;
    PlaceMainPanelBoxes(l, kHeights, kPanel);
    return l;
}

// Four boxes run down from 2, the others run up from 700 - 5 = 695. The interrupt box adds nothing
// to the upward stack while it shares the cycle start's place.
TEST(MainPanelLayout, TopBoxesStackDownAndBottomBoxesStackUp) {
    const TMainPanelLayout all = Shown({0, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(all.top[GrBoxRefBod], 2);
    EXPECT_EQ(all.top[GRBoxMinMax], 102);
    EXPECT_EQ(all.top[GrBoxMachRefState], 192);
    EXPECT_EQ(all.top[GrBoxFileOpen], 272);
    EXPECT_EQ(all.top[GrBoxCycleStart], 695 - 66);
    EXPECT_EQ(all.top[GrBoxIntrs], all.top[GrBoxCycleStart]) << "the interrupt box lies over the cycle start";
    EXPECT_EQ(all.top[GrBoxTolvSro], 695 - 66 - 60);
    EXPECT_EQ(all.top[GrBoxTolvFro], 695 - 66 - 60 - 50);
    EXPECT_EQ(all.top[GrBoxCycleCounterIdle], 695 - 66 - 60 - 50 - 40);

    // Hidden boxes leave no hole: without box 0, box 1 moves up to 2 and box 3 follows at 2 + 90 =
    // 92.
    const TMainPanelLayout gaps = Shown({1, 3, 4, 6});
    EXPECT_EQ(gaps.top[GRBoxMinMax], 2);
    EXPECT_EQ(gaps.top[GrBoxFileOpen], 92);
    EXPECT_EQ(gaps.top[GrBoxTolvSro], 695 - 60);
    EXPECT_EQ(gaps.top[GrBoxCycleCounterIdle], 695 - 60 - 40);
}

TEST(MainPanelLayout, CycleStartAndInterruptBoxesAloneShareTheBottomPlace) {
    const TMainPanelLayout l = Shown({GrBoxCycleStart, GrBoxIntrs});
    EXPECT_EQ(l.top[GrBoxCycleStart], kPanel - 5 - 66);
    EXPECT_EQ(l.top[GrBoxIntrs], l.top[GrBoxCycleStart]);
    // Without the cycle start the interrupt box takes the bottom itself,
    // not a place left over from another layout.
    const TMainPanelLayout alone = Shown({GrBoxIntrs, GrBoxTolvSro});
    // Now its own height of 30 counts: it sits at 665 and pushes the next box up to 605.
    EXPECT_EQ(alone.top[GrBoxIntrs], kPanel - 5 - 30);
    EXPECT_EQ(alone.top[GrBoxTolvSro], kPanel - 5 - 30 - 60);
}

TEST(MainPanelLayout, TheFlagsGiveTheBoxesTheFeedUnitAndTheLeds) {
    Glob.MainPanelRefPt = 1;
    Glob.MainPanelIntrLed = 1;
    Glob.MainPanelOverFRO = 1;
    Glob.FeedUnitmmpm = 1;
    Glob.MainPanelInputLed = 1;
    Glob.InputLedCfgCnt = 2;
    Glob.InputLedCfgWidth = 130;
    Glob.InputNamesIp1[1] = "Start";
    // Lamp slots count from 1. An input without a name still gets an entry, the error text, so the
    // later lamps keep their positions.
    Glob.InLedCfg[1] = 1;
    Glob.InLedCfg[2] = 32;  // Ip3 input 0, and no Ip3 on this machine
    TMainPanelLayout l = MainPanelFlags();
    EXPECT_TRUE(l.visible[GrBoxRefBod]);
    EXPECT_FALSE(l.visible[GRBoxMinMax]);
    EXPECT_TRUE(l.visible[GrBoxIntrs]);
    EXPECT_EQ(l.feedUnit, "(mm/min)");
    EXPECT_TRUE(l.ledPanel);
    EXPECT_EQ(l.ledWidth, 130);
    EXPECT_EQ(l.ledNames, (std::vector<std::string>{"Start", "--Chyba--"}));
    Glob.FeedUnitmmpm = 0;
    Glob.InputLedCfgCnt = 99;
    l = MainPanelFlags();
    EXPECT_EQ(l.feedUnit, "(mm/s)");
    EXPECT_EQ(l.ledNames.size(), 32u) << "at most 32 lamps";
    // The count is still 99 here, so the switch alone empties the list.
    Glob.MainPanelInputLed = 0;
    EXPECT_TRUE(MainPanelFlags().ledNames.empty());
}

TEST(MainPanelLayout, InitMainPanelWaitsForTheStartUpThenTellsTheWindow) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    Log.SetSysLogSize(0);  // the log line is read back: a sized, empty log
    Log.SetSysLogSize(100);
    Glob.MainPanelCycleStart = 1;
    StartupDone = false;
    InitMainPanel();
    EXPECT_TRUE(op.shown.empty()) << "nothing before the window has been shown";
    StartupDone = true;
    InitMainPanel();
    StartupDone = false;
    std::vector<std::string> panel;
    // Other targets may be told as well; exactly one layout message must go to the panel.
    for (const auto& shown : op.shown)
        if (shown.target == "TMainForm.PanelSet") panel.push_back(shown.text);
    EXPECT_EQ(panel, std::vector<std::string>{PanelPartLayout});
    EXPECT_TRUE(MainPanelLayout.visible[GrBoxCycleStart]);
    EXPECT_TRUE(test::Logged("Sys:Init Panels"));
}

TEST(MainPanelLayout, TheReferencePointDialogsPanelsStackFromTheTop) {
    Glob.RefPtPanelCoords = 1;
    Glob.RefPtPanelJogKeys = 1;
    Glob.RefPtPanelCoordDrill = 1;
    // Panels 0, 2 and 7 are visible, at 2, 2 + 10 = 12 and 12 + 30 = 42, so the stack ends at 42 +
    // 80 = 122. The buttons and the dialog's height are both measured from that end.
    const TRefPtPanelLayout l = RefPtPanelLayout({10, 20, 30, 40, 50, 60, 70, 80});
    EXPECT_EQ(l.top[0], 2);
    EXPECT_EQ(l.top[2], 12);
    EXPECT_EQ(l.top[7], 42);
    EXPECT_FALSE(l.visible[1]);
    EXPECT_EQ(l.height, 122 + 75);
    EXPECT_EQ(l.buttonsTop, 122 + 5);
}

}  // namespace
}  // namespace tolvex
