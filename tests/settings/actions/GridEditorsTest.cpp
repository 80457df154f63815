/*
 * Checks the cell editors of the settings grids: which clicks open one, what the dialog is given
 * and what its answer writes back. A click test builds a bare grid by hand, queues the operator's
 * answers with op.Then and only then calls GridCellClick, which asks its question through that
 * script. Answers are used in the order queued, and op.questions keeps the questions for checking
 * afterwards. Repaints show in the shared ConfigDialogState.LastShownInputWords, where 9999 marks
 * a grid to be drawn again.
 */
#include "settings/actions/GridEditors.h"

#include <gtest/gtest.h>

#include "base/runstate/ConfigDialogState.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// Which clicks open an editor: headings, labels and the DIO grids' number
// and state columns do not; an interpolator's input row opens from any column.
TEST(GridEditorsClickMap, OnlyTheEditableCellsOpen) {
    // Row 0 and column 0 hold the captions, so data starts at 1,1. The pair -1,-1 lies outside the
    // grid and must be refused like a heading.
    const struct {
        const char* grid;
        int row, col;
        bool opens;
    } cases[] = {
        {"StrGridVstupy", 0, 3, false},     {"StrGridVstupy2", 5, 0, true},   {"StrGridVstupy3", 5, 1, true},
        {"StrGridVstupy", 16, 6, true},     {"StrGridVstupy", -1, -1, false}, {"StrGridVstupyDIO1", 3, 0, false},
        {"StrGridVstupyDIO2", 3, 1, false}, {"StrGridVstupyDIO3", 3, 2, true}, {"StrGridVstupyDIO1", 0, 4, false},
        {"StrGridMech", 1, 3, false},       {"StrGridMech2", 3, 0, false},    {"StrGridMech3", 5, 8, true},
        {"StrGridAxA", 2, 4, true},         {"StrGridChange", 0, 2, false},   {"StrGridChange", 5, 0, false},
        {"StrGridChange", 65, 4, true},     {"StrGRidToolNumPos", 1, 0, false}, {"StrGRidToolNumPos", 0, 3, false},
        {"StrGRidToolNumPos", 1, 3, true},  {"StrGridPlcPar", 4, 0, false},   {"StrGridPlcPar", 4, 2, true},
        {"StrGridIndepZVstupy", 2, 2, false}, {"StrGridOther", 2, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClickOpensEditor(GridEditorOf(c.grid), c.row, c.col), c.opens) << c.grid << " " << c.row << "," << c.col;
}

class GridEditorsTest : public ::testing::Test {
protected:
    // 7 differs from the 9999 a repaint writes, so an entry still at 7 proves its grid was left
    // alone.
    void SetUp() override { ConfigDialogState.LastShownInputWords.fill(7); }
    void TearDown() override { ConfigDialogState = TConfigDialogState{}; }

    // Row 0 holds the headings and row r the input numbered r - 1, so the 16 inputs 0 to 15 fill
    // rows 1 to 16.
    static TControlValue InputGrid() {
        TControlValue g;
        const char* heads[] = {"č.", "Stav", "Jméno", "Polar.", "Pěruš.", "Krit.", "Test"};
        for (int c = 0; c < 7; ++c) SetCell(g, 0, c, heads[c]);
        for (int r = 1; r <= 16; ++r) SetCell(g, r, 0, std::to_string(r - 1));
        return g;
    }
    static TControlValue MechGrid() {
        TControlValue g;
        const char* heads[] = {"", "Převod", "Limit", "Vref", "Ref"};
        for (int c = 0; c < 5; ++c) SetCell(g, 0, c, heads[c]);
        SetCell(g, 2, 0, "X");
        SetCell(g, 3, 0, "Y");
        SetCell(g, 3, 3, "20");
        SetCell(g, 3, 4, "N");
        return g;
    }

    // The scope takes a reference to the script, so op must be declared first: it is then built
    // before the scope and destroyed after it.
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// The line editor shows the row's name and lists; OK writes the name as
// typed, the list positions back and repaints the unit kind's grids.
TEST_F(GridEditorsTest, InterpolatorInputLineRoundTrip) {
    TControlValue g = InputGrid();
    SetCell(g, 4, 2, "Kryt");
    SetCell(g, 4, 3, "1");
    SetCell(g, 4, 4, "0");
    SetCell(g, 4, 5, "-1");
    SetCell(g, 4, 6, "x");
    // The six list positions go to the columns by slot: 0, 1 and 2 to columns 3, 4 and 5, and slot
    // 5 to column 6. Slots 3 and 4 are the alarm lists, which this kind of unit does not use.
    op.Then(Answer{MrOk, " Kryt 2 ", {"0", "1", "1", "-1", "-1", "-1"}}, SetTextDialogName);
    ASSERT_TRUE(GridCellClick("StrGridVstupy2", g, 4, 0));
    const Question& q = op.questions.at(0);
    EXPECT_EQ(q.subtype, 1);
    EXPECT_EQ(q.text, "Kryt");
    EXPECT_EQ(q.value, "Kryt");
    // Polarity, interrupt, critical, (alarms unused), test: "-1" and "x" select nothing.
    EXPECT_EQ(q.items, (std::vector<std::string>{"1", "0", "-1", "-1", "-1", "-1"}));
    EXPECT_EQ(CellText(g, 4, 2), " Kryt 2 ");
    EXPECT_EQ(CellText(g, 4, 3), "0");
    EXPECT_EQ(CellText(g, 4, 4), "1");
    EXPECT_EQ(CellText(g, 4, 5), "1");
    EXPECT_EQ(CellText(g, 4, 6), "-1") << "a list left without a choice writes -1";
    // Entries 0 to 2 belong to the interpolator grids and 3 to 5 to the DIO grids. An edit in one
    // interpolator grid marks all three of its kind.
    EXPECT_EQ(ConfigDialogState.LastShownInputWords, (std::array<uint16_t, 6>{9999, 9999, 9999, 7, 7, 7}));
}

TEST_F(GridEditorsTest, DioInputLineUsesTheAlarmLists) {
    TControlValue g = InputGrid();
    SetCell(g, 2, 2, "Tlak");
    for (int c = 3; c <= 6; ++c) SetCell(g, 2, c, "0");
    // Here columns 4 and 5 come from slots 3 and 4, the alarm lists. Slots 1 and 2 hold -1, so a
    // mix-up with the interpolator's order would store -1 where 1 is expected.
    op.Then(Answer{MrOk, "Tlak", {"1", "-1", "-1", "1", "1", "0"}}, SetTextDialogName);
    ASSERT_TRUE(GridCellClick("StrGridVstupyDIO1", g, 2, 2));
    EXPECT_EQ(op.questions.at(0).subtype, 2);
    EXPECT_EQ(CellText(g, 2, 3), "1");
    EXPECT_EQ(CellText(g, 2, 4), "1");
    EXPECT_EQ(CellText(g, 2, 5), "1");
    EXPECT_EQ(CellText(g, 2, 6), "0");
    EXPECT_EQ(ConfigDialogState.LastShownInputWords, (std::array<uint16_t, 6>{7, 7, 7, 9999, 9999, 9999}));

    op.Then(MrCancel, "", SetTextDialogName);
    EXPECT_FALSE(GridCellClick("StrGridVstupyDIO1", g, 2, 3));
    EXPECT_EQ(CellText(g, 2, 2), "Tlak");
}

// The keypad of a mechanics cell: its caption, numbers as the NC dialect
// writes them, A or N in the homing column, anything else dropped.
TEST_F(GridEditorsTest, MechanicsCellEntries) {
    // The cases share one grid and build on each other: a refused entry must leave what the case
    // before it stored, as "x" leaves the 6.0 that "2*3" gave.
    const struct {
        int col;
        const char* typed;
        const char* stored;
    } cases[] = {{3, "12,5", "12.5"}, {3, "2*3", "6.0"}, {3, "x", "6.0"},
                 {4, " a ", "A"},     {4, "x", "A"},     {4, "n", "N"}};
    TControlValue g = MechGrid();
    for (const auto& c : cases) {
        op.Then(MrOk, c.typed, SetDialogName);
        GridCellClick("StrGridMech", g, 3, c.col);
        EXPECT_EQ(CellText(g, 3, c.col), c.stored) << c.typed;
    }
    // The caption joins the row's name, the column's heading and the cell's value before the edit.
    // Only the first question still shows the 20 from MechGrid.
    EXPECT_EQ(op.questions.at(0).text, "Y Vref (20)");
    EXPECT_EQ(op.questions.at(0).value, "20");
    EXPECT_TRUE(op.Done());
}

TEST_F(GridEditorsTest, PositionAndTextCellCaptions) {
    TControlValue pos;
    const char* heads[] = {"", "  X", "  Y", "  Z", "  A"};
    for (int c = 0; c < 5; ++c) SetCell(pos, 0, c, heads[c]);
    SetCell(pos, 1, 0, "Park.");
    SetCell(pos, 1, 1, "0");
    SetCell(pos, 1, 4, "7");
    // Both answers are queued up front, so the two clicks below must come in this order.
    op.Then(MrOk, "-2,5", SetDialogName).Then(MrOk, "90", SetDialogName);
    ASSERT_TRUE(GridCellClick("StrGridChange", pos, 1, 1));
    ASSERT_TRUE(GridCellClick("StrGridChange", pos, 1, 4));
    // The heading's own leading blanks are kept: one separating space and the two of "  X" give
    // the three seen here.
    EXPECT_EQ(op.questions.at(0).text, "Park.   X (0)");
    EXPECT_EQ(CellText(pos, 1, 1), "-2.5");
    EXPECT_EQ(CellText(pos, 1, 4), "90.0") << "column 4 of the positions is a number";

    TControlValue tools;
    SetCell(tools, 0, 3, "3");
    SetCell(tools, 1, 0, "Číslo nástroje T");
    SetCell(tools, 1, 3, "N");
    op.Then(MrOk, " 12 ", SetTextDialogName);
    ASSERT_TRUE(GridCellClick("StrGRidToolNumPos", tools, 1, 3));
    // Two position questions were recorded earlier in this test, so the tool cell's question is
    // the last one, not the first.
    EXPECT_EQ(op.questions.back().text, "Číslo nástroje T 3 (N)");
    EXPECT_EQ(op.questions.back().subtype, 0);
    EXPECT_EQ(CellText(tools, 1, 3), " 12 ") << "a text cell takes the entry as typed";
}

TEST_F(GridEditorsTest, AKeyRepaintsOnlyItsOwnGrid) {
    // Unlike an edit, a key marks one entry: the third interpolator grid is entry 2 and the first
    // DIO grid entry 3. The mechanics grid has no entry, so its key changes nothing.
    InputGridKey("StrGridVstupy3");
    InputGridKey("StrGridVstupyDIO1");
    InputGridKey("StrGridMech");
    EXPECT_EQ(ConfigDialogState.LastShownInputWords, (std::array<uint16_t, 6>{7, 7, 9999, 9999, 7, 7}));
}

}  // namespace
}  // namespace tolvex
