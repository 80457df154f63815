/*
 * Checks the logic of several small dialogs without their windows: the local zero point, the tool
 * times, the question on exit, the non-modal message window and the list of ignored lines. Tests
 * call the dialog functions directly and compare the values returned, the point in TGlob, the log
 * lines and what the operator was asked or shown. ScriptedOperator answers questions from a queue
 * and records them together with the display updates. UiMode, MessageDialogOpen and the log are
 * global; the fixture saves and restores UiMode and resets the log.
 */
#include "dialogs/SmallDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/AppState.h"
#include "dialogs/EntryDialogs.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

std::vector<std::string> SysLines() {
    std::vector<std::string> out;
    LogRing& r = Log.SysRing();
    for (int i = 0; i < r.Size(); ++i) {
        // From writeIndex onwards the ring runs from the oldest slot to the newest, and the modulo
        // wraps it round. Unused slots are empty.
        const std::string& l = r.lines[(r.writeIndex + i) % r.Size()];
        if (!l.empty()) out.push_back(l.substr(l.find("] ") + 2));
    }
    return out;
}

bool Logged(const std::string& line) {
    auto lines = SysLines();
    // Compares the whole line without its stamp, so the values in parentheses have to match
    // exactly too.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class SmallDialogs : public testing::Test {
protected:
    // Idle, so the log does not echo its lines to the splash window.
    void SetUp() override {
        // Dialogs opened in these tests set UiMode themselves, for example to 20 or 12, so the old
        // value is kept for TearDown.
        savedMode_ = UiMode;
        UiMode = 0;
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
    }
    void TearDown() override { UiMode = savedMode_; }
    TGlob g;
    int savedMode_ = 0;
};

void SetPoint(TGlob& g, long double x, long double y, long double z, long double a) {
    g.RefBodLoc.X = x;
    g.RefBodLoc.Y = y;
    g.RefBodLoc.Z = z;
    g.RefBodLoc.A = a;
}

std::array<long double, 4> Point(const TGlob& g) {
    return {g.RefBodLoc.X, g.RefBodLoc.Y, g.RefBodLoc.Z, g.RefBodLoc.A};
}

TEST_F(SmallDialogs, LocalPointTakesAllFourValues) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    SetPoint(g, 9, 8, 7, 6);
    // A decimal comma and blanks around a number are both accepted: "1,5" is stored as 1.5 and " 3
    // " as 3.
    EXPECT_EQ(LocalDialogOk({"1,5", "2", " 3 ", "0"}, g), MrYes);
    EXPECT_EQ(Point(g), (std::array<long double, 4>{1.5L, 2, 3, 0}));
    // The main window follows the new point.
    ASSERT_EQ(op.shown.size(), 2u);
    EXPECT_EQ(op.shown[0].target, "RefBodView");
    EXPECT_EQ(op.shown[1].target, "MinMaxView");
    EXPECT_EQ(op.shown[1].text, "1");
    EXPECT_TRUE(op.questions.empty());
}

TEST_F(SmallDialogs, LocalPointWithABadValueStaysAndShowsMessage90) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrOk, {}, "TTolvMsgDialog");
    SetPoint(g, 9, 8, 7, 6);
    // The result is MrYes even with a bad value, so a caller can't tell from it whether the point
    // was stored.
    EXPECT_EQ(LocalDialogOk({"1", "2", "x", "4"}, g), MrYes);
    // All or nothing: X and Y were readable, yet the bad Z keeps the whole old point.
    EXPECT_EQ(Point(g), (std::array<long double, 4>{9, 8, 7, 6}));
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{Msg(90)});
    EXPECT_EQ(Msg(90), "Špatné zadání souřadnic");
    EXPECT_TRUE(Logged("Err:bad number Z(x)"));
    EXPECT_FALSE(Logged("Err:bad number X(1)"));
    EXPECT_TRUE(Logged("Err:Wrong coord input"));
    EXPECT_EQ(op.shown.size(), 2u);  // the displays refresh all the same
}

TEST_F(SmallDialogs, SmazatThenCancelKeepsTheZeroPoint) {
    SetPoint(g, 1, 2, 3, 4);
    LocalCells cells = LocalDialogShow(g);
    EXPECT_EQ(UiMode, 20);
    EXPECT_EQ(cells[0], "   1.000");
    EXPECT_TRUE(Logged("Sys:RefBodLocDg Open (X1.0 Y2.0 Z3.0 A4.0)"));
    // Writes zeros to the cells and to the point in g at once. The cancel that follows restores
    // nothing, so the point 1, 2, 3, 4 is gone.
    LocalDialogNull(cells, g);
    EXPECT_EQ(cells, (LocalCells{"   0.000", "   0.000", "   0.000", "   0.000"}));
    EXPECT_EQ(LocalDialogCancel(), MrCancel);
    LocalDialogClose(g);
    EXPECT_EQ(Point(g), (std::array<long double, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(Logged("Usr:Null"));
    EXPECT_TRUE(Logged("Sys:RefBodLocDg Close (X0.0 Y0.0 Z0.0 A0.0)"));
}

TEST_F(SmallDialogs, LocalCellTakesOnlyAValidNumberFromTheKeypad) {
    struct Case {
        const char* name;
        int result;
        const char* typed;
        const char* expected;
    };
    // An accepted number is rewritten with four decimals in nine places, so "2,25" becomes "
    // 2.2500". A refused or cancelled one leaves the cell's text as it was, with its three
    // decimals.
    const Case cases[] = {
        {"valid with comma", MrOk, "2,25", "   2.2500"},
        {"negative", MrOk, "-1", "  -1.0000"},
        {"not a number", MrOk, "abc", "   2.000"},
        {"cancelled", MrCancel, "5", "   2.000"},
    };
    for (const auto& c : cases) {
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(c.result, c.typed, "TSetDialog");
        std::string cell = "   2.000";
        LocalDialogEditCell(cell, "Y", "   1.000");
        EXPECT_EQ(cell, c.expected) << c.name;
        // The prompt is made of the axis name, the reference value passed as the last argument
        // and, in parentheses, the cell's present text.
        EXPECT_EQ(op.questions[0].text, "Y    1.000 (   2.000)") << c.name;
        EXPECT_EQ(op.questions[0].value, "   2.000") << c.name;
    }
}

TEST_F(SmallDialogs, TimeRowsInMinutes) {
    g.RTool[3].JmNastroje = "Kontura";
    g.RTool[5].JmNastroje = "???";
    ToolTimes seconds{};
    seconds[3] = 90;
    seconds[64] = 30;
    auto rows = TimeRows(g, seconds);
    // One heading and 64 tools. The heading takes index 0, so the row index equals the tool
    // number.
    ASSERT_EQ(rows.size(), 65u);
    EXPECT_EQ(rows[0], (TimeRow{"Nástroj/Hladina", "Čas [minut]"}));
    EXPECT_EQ(rows[1], (TimeRow{"T1", "   0.000"}));
    EXPECT_EQ(rows[3], (TimeRow{"T3 Kontura", "   1.500"}));
    EXPECT_EQ(rows[5], (TimeRow{"T5", "   0.000"}));
    EXPECT_EQ(rows[64], (TimeRow{"T64", "   0.500"}));
    // 90 s and 30 s make 120 s, shown as 2.000 minutes.
    EXPECT_EQ(TimeSumRow(seconds), (TimeRow{"Součet", "   2.000"}));
}

TEST_F(SmallDialogs, TimeDialogLogsAndLayout) {
    TimeDialogShow();
    EXPECT_EQ(UiMode, 12);
    TimeDialogOk();
    TimeDialogClose();
    EXPECT_EQ(SysLines(), (std::vector<std::string>{"Sys:TimeRealDg Open", "Usr:OK", "Sys:TimeRealDg Close"}));
    TimeLayout l = TimeDialogLayout(500);
    EXPECT_EQ(l.okTop, 464);
    EXPECT_EQ(l.gridHeight, 425);
    EXPECT_EQ(l.sumTop, 432);
    EXPECT_EQ(TimeDialogHeight(738), 688);
    // 738 gives 688, which is 50 less, but 300 gives 400: the height has a lower limit.
    EXPECT_EQ(TimeDialogHeight(300), 400);
}

TEST_F(SmallDialogs, EndDialogKeys) {
    struct Case {
        int key;
        int expected;
    };
    // Only a and n, in either case, decide anything. Enter, Escape and the other keys listed go
    // back, so a stray key neither saves nor discards.
    const Case cases[] = {{KeyEnter, EndBack}, {KeyEscape, EndBack}, {'a', EndSave}, {'A', EndSave},
                          {'n', EndDiscard},   {'N', EndDiscard},    {'z', EndBack}, {'Z', EndBack},
                          {'q', EndBack},      {0, EndBack},         {0x1000004, EndBack}};
    for (const auto& c : cases) EXPECT_EQ(EndDialogKey(c.key), c.expected) << "key " << c.key;
    EXPECT_TRUE(Logged("Usr:Yes"));
    EXPECT_TRUE(Logged("Usr:No"));
}

TEST_F(SmallDialogs, CentringTruncatesHalvesTowardZero) {
    EXPECT_EQ(CentreOn(0, 1024, 192), 416);
    // (101 - 50) / 2 gives 25, and 10 + 25 is 35. In the last case -101 / 2 is cut to -50 and
    // gives 50, where rounding down would give 49.
    EXPECT_EQ(CentreOn(10, 101, 50), 35);
    // A window larger than its owner sits left of (above) it by half the difference.
    EXPECT_EQ(CentreOn(100, 200, 301), 50);
}

TEST_F(SmallDialogs, MessageWindowOpensNonModalAndOkClearsTheFlag) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    MessageWindowSetup s;
    // The "=" inside the caption must survive the trip through the encoded text.
    s.caption = "Chyba komunikace: a=b";
    // Two items go in and three lines come out, because the line break inside the second item
    // splits it.
    s.memo = {"    Možné příčiny:", "Vypnutý stroj\r\nVytržený kabel"};
    s.okVisible = false;
    s.height = 315;
    s.width = 200;
    s.okTop = 250;
    s.memoHeight = 240;
    OpenMessageWindow(s);
    EXPECT_EQ(MessageDialogOpen, 1);
    ASSERT_EQ(op.shown.size(), 1u);
    EXPECT_EQ(op.shown[0].target, "TMessageDialog");
    // The setup travels to the window as one text, and decoding it must give back the values set
    // above and the defaults of the rest, such as memoVisible.
    MessageWindowSetup back = DecodeMessageWindow(op.shown[0].text);
    EXPECT_EQ(back.caption, s.caption);
    EXPECT_EQ(back.memo, (std::vector<std::string>{"    Možné příčiny:", "Vypnutý stroj", "Vytržený kabel"}));
    EXPECT_FALSE(back.okVisible);
    EXPECT_TRUE(back.memoVisible);
    EXPECT_FALSE(back.progressVisible);
    EXPECT_EQ(back.height, 315);
    EXPECT_EQ(back.width, 200);
    EXPECT_EQ(back.okTop, 250);
    EXPECT_EQ(back.memoHeight, 240);
    EXPECT_EQ(back.fontHeight, 0);
    EXPECT_FALSE(back.bold);
    EXPECT_EQ(back.background, "");

    // A message the operator must not miss keeps its look on the way.
    s.fontHeight = 20;
    s.bold = true;
    s.background = "red";
    OpenMessageWindow(s);
    back = DecodeMessageWindow(op.shown.back().text);
    EXPECT_EQ(back.fontHeight, 20);
    EXPECT_TRUE(back.bold);
    EXPECT_EQ(back.background, "red");

    MessageWindowProgress(40);
    EXPECT_EQ(op.shown.back().target, "PrBarLoad");
    EXPECT_EQ(op.shown.back().text, "40");
    MessageDialogOk();
    EXPECT_EQ(MessageDialogOpen, 0);
    EXPECT_TRUE(Logged("Usr:Cancel"));
    // Opened again because MessageDialogOk has already cleared the flag. CloseMessageWindow must
    // clear it as well, and it also sends an empty text to the display.
    OpenMessageWindow(s);
    CloseMessageWindow();
    EXPECT_EQ(MessageDialogOpen, 0);
    EXPECT_EQ(op.shown.back().text, "");
}

TEST_F(SmallDialogs, IgnoredLinesAskOnlyWhenThereAreAny) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // No answer is queued yet: an empty list has to return 0 without asking. The question found at
    // index 0 below confirms that this call added none.
    EXPECT_EQ(ShowIgnoredLines({}), 0);
    op.Then(MrYes, {}, "TFormIgnore");
    EXPECT_EQ(ShowIgnoredLines({"G99", "M77"}), MrYes);
    EXPECT_EQ(op.questions.at(0).items, (std::vector<std::string>{"G99", "M77"}));
    EXPECT_EQ(IgnoreOk(), MrYes);
    EXPECT_TRUE(Logged("Usr:Ok"));
}

TEST_F(SmallDialogs, SaveOnExitAnswerIsTheDialogsResult) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(EndDiscard, {}, "TEndDialog");
    EXPECT_EQ(AskSaveOnExit(), EndDiscard);
}

}  // namespace
}  // namespace tolvex
