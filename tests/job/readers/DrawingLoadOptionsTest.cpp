/*
 * Covers what happens to a drawing between reading it and placing its zero. Most tests write
 * kDrawing to the fixture's folder, read it with LoadYDF into the global DrawingList, and pass the
 * extents to PlaceLoadedDrawing or straight to MoveDrawingToBottomLeft. The dialog is tested apart
 * through its key, picture and close functions. The setting in Glob and the last answer given are
 * shared state that decides later loads, so the order of loads within a case matters.
 */
#include "job/readers/DrawingLoadOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/EntryDialogs.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/Geometry4.h"
#include "job/readers/YdfReader.h"
#include "job/YdfTestSupport.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

// A point at the drawing's bottom-left corner, a polyline with an arc and a
// group: every kind the loader moves at the top level.
constexpr const char* kDrawing =
    "OBJECTS\r\n"
    "  POINT\r\n    Layer=T1\r\n    Start x=-12.5 y=3.25\r\n  ENDPOINT\r\n"
    "  PLINE\r\n    Layer=T1\r\n    Start x=0 y=10\r\n    LineTo  x=40.125 y=10\r\n"
    "    ArcTo  x=40.125 y=30  a=180\r\n  ENDPLINE\r\n"
    "  GROUP\r\n    POINT\r\n      Layer=T2\r\n      Start x=7 y=8\r\n    ENDPOINT\r\n  ENDGROUP\r\n"
    "ENDOBJECTS\r\nEOF\r\n";

struct Loaded {
    AxisPos4 min, max;
};

Loaded LoadDrawing(test::YdfFixture& fx) {
    fx.dir.Write("in.ydf", kDrawing);
    Loaded l;
    EXPECT_TRUE(LoadYDF(fx.dir.File("in.ydf"), l.min, l.max));
    return l;
}

// Needs a loaded kDrawing: the cast holds only because its first record is the point, and an empty
// list has no Head to read.
PointXY FirstPoint() { return static_cast<PointEntity*>(DrawingList.Head)->P; }

TEST(DrawingLoadOptions, KeysSwapTheSelectionAndEnterChoosesIt) {
    struct Case {
        const char* name;
        std::vector<int> arrows;
        int expected;
    } const cases[] = {
        {"Enter at once", {}, MrNo},
        {"Down, Enter", {VkDown}, MrYes},
        {"Up, Enter", {VkUp}, MrYes},
        {"Down, Down, Enter", {VkDown, VkDown}, MrNo},
        {"Down, Up, Down, Enter", {VkDown, VkUp, VkDown}, MrYes},
    };
    for (const Case& c : cases) {
        int sel = DxfInputDialogShow();
        for (int vk : c.arrows) EXPECT_TRUE(DxfInputKeyDown(sel, vk)) << c.name;
        EXPECT_EQ(DxfInputKeyPress(sel, KeyEnter), c.expected) << c.name;
    }
    int sel = DxfSelOwnZero;
    // '&' is 38, the Windows code of the Up arrow, so this is 39, the Right arrow: it is not
    // handled and leaves the selection alone.
    EXPECT_FALSE(DxfInputKeyDown(sel, '&' + 1));
    EXPECT_EQ(sel, DxfSelOwnZero);
    EXPECT_EQ(DxfInputKeyPress(sel, 'a'), 0);
    EXPECT_EQ(DxfButtonPicture(1, DxfSelOwnZero), "Btn_down186x33.bmp");
    EXPECT_EQ(DxfButtonPicture(2, DxfSelOwnZero), "Btn186x33.bmp");
    EXPECT_EQ(DxfButtonPicture(2, DxfSelBottomLeft), "Btn_down186x33.bmp");
}

TEST(DrawingLoadOptions, EveryCloseResetsThePlanes) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    for (int item : {0, 1, 2, -1, 3}) {
        ActivePlane = 3;
        DrawingPlane = 2;
        DrawingPlaneRapid = 1;
        DxfInputDialogClose(item, item == 1);
        // Items 0 to 2 become planes 1 to 3; -1 and 3 lie outside the list and fall back to plane
        // 1.
        const int expected = item >= 0 && item <= 2 ? item + 1 : 1;
        EXPECT_EQ(ActivePlane, expected) << item;
        EXPECT_EQ(DrawingPlane, expected) << item;
        EXPECT_EQ(DrawingPlaneRapid, item == 1 ? 1 : 0) << item;
    }
    ActivePlane = 1;
    EXPECT_TRUE(test::LoggedWith("Usr:YdfInDg Plane=XZ"));
}

// Which loads ask and which move, by setting, starter and the answers given.
TEST(DrawingLoadOptions, TheSettingAndTheStarterDecideWhetherToAskAndMove) {
    struct Load {
        bool byOperator;
        int answer;  // 0: the dialog must not be asked
        bool moves;
    };
    struct Case {
        const char* name;
        int setting;
        // Run in order, since an answer given in one load decides the later loads by code.
        std::vector<Load> loads;
    } const cases[] = {
        {"ask: yes moves", 0, {{true, MrYes, true}}},
        {"ask: no keeps", 0, {{true, MrNo, false}}},
        {"ask: closed otherwise keeps", 0, {{true, MrCancel, false}}},
        {"by code before any answer keeps", 0, {{false, 0, false}}},
        {"by code repeats the corner", 0, {{true, MrYes, true}, {false, 0, true}}},
        {"by code repeats the own zero", 0, {{true, MrYes, true}, {true, MrNo, false}, {false, 0, false}}},
        {"keep never asks", 1, {{true, 0, false}, {false, 0, false}}},
        {"corner never asks", 2, {{true, 0, true}, {false, 0, true}}},
    };
    for (const Case& c : cases) {
        // Forgets the answer of the case before, which would otherwise decide this case's loads by
        // code.
        ResetDrawingLoadOptions();
        for (const Load& l : c.loads) {
            test::YdfFixture fx;
            Glob.TwoDFilesWorkZero = static_cast<uint8_t>(c.setting);
            if (l.answer) fx.op.Then(l.answer, {}, DxfInputDialogName);
            Loaded d = LoadDrawing(fx);
            PlaceLoadedDrawing(l.byOperator, d.min, d.max);
            EXPECT_TRUE(fx.op.Done()) << c.name;
            EXPECT_EQ(fx.op.questions.size(), l.answer ? 1u : 0u) << c.name;
            // The point starts at x=-12.5 and the minimum is the same, so either is 0 only after
            // the move.
            EXPECT_EQ(FirstPoint().x == 0, l.moves) << c.name;
            EXPECT_EQ(d.min.X == 0, l.moves) << c.name;
        }
    }
}

TEST(DrawingLoadOptions, TheAlternativeScreenAsksEvenForALoadByCode) {
    test::YdfFixture fx;
    fx.op.Then(MrYes, {}, DxfInputDialogName);
    Loaded d = LoadDrawing(fx);
    // The load counts as one by code, yet the last argument alone brings up the dialog, and its
    // Yes moves the point.
    PlaceLoadedDrawing(false, d.min, d.max, true);
    EXPECT_TRUE(fx.op.Done());
    EXPECT_EQ(FirstPoint().x, 0);
}

TEST(DrawingLoadOptions, WithoutAFormTheDrawingKeepsItsOwnZero) {
    test::YdfFixture fx;
    // With no operator installed nobody can answer, so even an operator's load stays where it is.
    InstallOperator(nullptr);
    Loaded d = LoadDrawing(fx);
    PlaceLoadedDrawing(true, d.min, d.max);
    EXPECT_EQ(FirstPoint().x, -12.5L);
    EXPECT_FALSE(DrawingToBottomLeft(false));
}

TEST(DrawingLoadOptions, TheMoveMakesTheMinimumExactlyZeroAndKeepsTheSize) {
    test::YdfFixture fx;
    Loaded d = LoadDrawing(fx);
    // Taken before the move, which overwrites both extents. The coordinates are exact binary
    // fractions, so plain equality can be asked for below.
    const long double width = d.max.X - d.min.X, height = d.max.Y - d.min.Y;
    ASSERT_EQ(d.min.X, -12.5L);
    ASSERT_EQ(d.min.Y, 3.25L);
    auto* pline = static_cast<PlineEntity*>(DrawingList.Head->Next);
    const long double arc = pline->Segments()[1].angle;
    // The shift is +12.5 in X and -3.25 in Y, so the arc's end at y=30 comes to 26.75, while its
    // angle must stay.
    MoveDrawingToBottomLeft(DrawingList, d.min, d.max);
    EXPECT_EQ(d.min.X, 0);
    EXPECT_EQ(d.min.Y, 0);
    EXPECT_EQ(d.max.X, width);
    EXPECT_EQ(d.max.Y, height);
    EXPECT_EQ(FirstPoint().x, 0);
    EXPECT_EQ(FirstPoint().y, 0);
    EXPECT_EQ(pline->Start.x, 12.5L);
    EXPECT_EQ(pline->Segments()[1].y, 30 - 3.25L);
    EXPECT_EQ(pline->Segments()[1].angle, arc);
    auto* group = static_cast<GroupEntity*>(DrawingList.Tail);
    // Children of a group move by the same shift, and only once: (7, 8) becomes (19.5, 4.75).
    EXPECT_EQ(static_cast<PointEntity*>(group->ChildHead)->P.x, 7 + 12.5L);
    EXPECT_EQ(static_cast<PointEntity*>(group->ChildHead)->P.y, 8 - 3.25L);
}

// A drawing without a record (a drill file without holes) has only the
// extents' start values: there is no corner to move to.
TEST(DrawingLoadOptions, AnEmptyDrawingIsNotMoved) {
    test::YdfFixture fx;
    // Minimum above maximum marks extents no record has touched; shifting them by -9999 would give
    // a false minimum of 0 and a maximum of -19998.
    AxisPos4 mn{9999, 9999, 1, 2}, mx{-9999, -9999, 3, 4};
    MoveDrawingToBottomLeft(DrawingList, mn, mx);
    EXPECT_EQ(mn.X, 9999);
    EXPECT_EQ(mn.Y, 9999);
    EXPECT_EQ(mx.X, -9999);
    EXPECT_EQ(mx.Y, -9999);
    EXPECT_EQ(DrawingList.Head, nullptr);
}

}  // namespace
}  // namespace tolvex
