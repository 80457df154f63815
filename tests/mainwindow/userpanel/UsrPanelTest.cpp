#include "mainwindow/userpanel/UsrPanel.h"

#include <gtest/gtest.h>

#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

TRTolvUsrPanel PanelOf(std::initializer_list<int> counts) {
    TRTolvUsrPanel p;
    for (int c : counts) p.BtnCount[static_cast<size_t>(++p.Lines)] = c;
    return p;
}

// Widths, lefts and tops of the built buttons in a box 300 px wide.
TEST(UsrPanel, ButtonsArePlacedLineByLine) {
    TRTolvUsrPanel p = PanelOf({3, 1, 2});
    p.Btn[1][2].Capt = "Chlazení";
    const std::vector<TUsrButtonPlace> places = UsrButtonPlaces(p, TUsrLineSizes{}, 300);
    struct Expected {
        int line, button, left, top, width;
    } const expected[] = {
        {1, 1, 4, 4, 94},   {1, 2, 101, 4, 94}, {1, 3, 202, 4, 94},  // (292 / 3 - 3)
        {2, 1, 4, 31, 292},                                          // one button: the box less 8
        {3, 1, 4, 58, 143}, {3, 2, 150, 58, 143},
    };
    ASSERT_EQ(places.size(), std::size(expected));
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(places[i].line, expected[i].line);
        EXPECT_EQ(places[i].button, expected[i].button);
        EXPECT_EQ(places[i].left, expected[i].left);
        EXPECT_EQ(places[i].top, expected[i].top);
        EXPECT_EQ(places[i].width, expected[i].width);
        EXPECT_EQ(places[i].height, 25);
        EXPECT_EQ(places[i].tag, static_cast<int>(i));
        EXPECT_EQ(places[i].name, "UsrSbtn" + std::to_string(i + 1));
    }
    EXPECT_EQ(places[1].caption, "Chlazení");
}

// A line's own height moves the lines below it; counts beyond the panel's
// size are held to it.
TEST(UsrPanel, LineHeightsAndCountsBeyondThePanel) {
    TRTolvUsrPanel p = PanelOf({1, 9});
    TUsrLineSizes sizes;
    sizes.Height[1] = 40;
    p.Lines = 12;
    const std::vector<TUsrButtonPlace> places = UsrButtonPlaces(p, sizes, 300);
    ASSERT_EQ(places.size(), 1u + UsrPanelButtons);
    EXPECT_EQ(places[1].top, 46);
    TUsrPanelRuntime r;
    BuildUsrButtonIndex(p, r);
    EXPECT_EQ(r.Index.size(), 1u + UsrPanelButtons);
}

// The run panel's buttons follow the idle panel's in the tags.
TEST(UsrPanel, FindUsrButtonCountsTheRunPanelAfterTheIdle) {
    BuildUsrButtonIndex(PanelOf({2, 1}), UsrPanels[UsrPanelIdleNo]);
    BuildUsrButtonIndex(PanelOf({2}), UsrPanels[UsrPanelRunNo]);
    struct Case {
        int tag;
        int panel, line, button;
    } const cases[] = {
        {0, UsrPanelIdleNo, 1, 1}, {1, UsrPanelIdleNo, 1, 2}, {2, UsrPanelIdleNo, 2, 1},
        {3, UsrPanelRunNo, 1, 1},  {4, UsrPanelRunNo, 1, 2},  {5, -1, 0, 0}, {-1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const TUsrButtonRef ref = FindUsrButton(c.tag);
        EXPECT_EQ(ref.panel, c.panel);
        EXPECT_EQ(ref.line, c.line);
        EXPECT_EQ(ref.button, c.button);
    }
}

// The idle panel shows only with lines and the settings panel's switch; the
// run panel's index is built whenever it has lines.
TEST(UsrPanel, InitShowsTheIdlePanelWithLinesAndTheSwitch) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    Glob.UsrPanelIdle = PanelOf({2});
    Glob.UsrPanelRun = PanelOf({1, 1});
    InitTolvUsrPanel();
    EXPECT_FALSE(UsrPanelBox.visible);
    EXPECT_TRUE(UsrPanels[UsrPanelIdleNo].Index.empty());
    EXPECT_EQ(UsrPanels[UsrPanelRunNo].Index.size(), 2u);
    UsrPanelShape.MainPanelTolvUsrPanel = 1;
    InitTolvUsrPanel();
    EXPECT_TRUE(UsrPanelBox.visible);
    EXPECT_EQ(UsrPanels[UsrPanelIdleNo].Index.size(), 2u);
    Glob.UsrPanelIdle.Lines = 0;
    InitTolvUsrPanel();
    EXPECT_FALSE(UsrPanelBox.visible);
    Glob.UsrPanelRun.Lines = 0;
    InitTolvUsrPanel();
    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& s : op.shown) shown.emplace_back(s.target, s.text);
    const std::string idle = "TMainForm.GrBoxTolvUsrPanel", run = "TMainForm.GrBoxTolvUsrPanelRun";
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {idle, "0"}, {run, "1"}, {idle, "1"}, {run, "1"}, {idle, "0"}, {run, "1"}, {idle, "0"}, {run, "0"}}));
}

// The run panel's box on the milling panel: its lines, the buttons' margin
// and the caption, up to its largest height; its tags follow the idle panel's.
TEST(UsrPanel, RunPanelBoxIsAsHighAsItsLines) {
    TUsrLineSizes sizes;
    sizes.Height[2] = 40;
    struct Case {
        std::initializer_list<int> counts;
        int height;
    } const cases[] = {
        {{}, 0},
        {{2}, 4 + 25 + 4 + 18},
        {{2, 1, 3}, 4 + 27 + 42 + 25 + 4 + 18},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, UsrRunPanelMaxHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(UsrRunPanelBoxHeight(PanelOf(c.counts), sizes), c.height);
    }
    BuildUsrButtonIndex(PanelOf({2, 1}), UsrPanels[UsrPanelIdleNo]);
    BuildUsrButtonIndex(PanelOf({1}), UsrPanels[UsrPanelRunNo]);
    EXPECT_EQ(UsrRunPanelFirstTag(), 3);
    EXPECT_EQ(FindUsrButton(UsrRunPanelFirstTag()).panel, UsrPanelRunNo);
}

// The box lies below the top boxes and reaches the bottom boxes; without
// them it takes the panel's edges.
TEST(UsrPanel, BoxRoomBetweenTheStacks) {
    TMainPanelLayout l;
    std::array<int, MainPanelBoxCount> heights{};
    heights.fill(50);
    l.visible[GrBoxRefBod] = l.visible[GrBoxFileOpen] = true;
    l.visible[GrBoxCycleCounterIdle] = l.visible[GrBoxCycleStart] = true;
    PlaceMainPanelBoxes(l, heights, 600);
    EXPECT_EQ(UsrPanelRoom(l, heights, 600), (std::pair<int, int>{102, 495}));
    EXPECT_EQ(UsrPanelRoom(TMainPanelLayout{}, heights, 600), (std::pair<int, int>{2, 595}));
    PlaceUsrPanelBox(102, 495);
    EXPECT_EQ(UsrPanels[UsrPanelIdleNo].Height, 393);
}

}  // namespace
}  // namespace tolvex
