#include "tools/CorrectionTable.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

class CorrectionTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
        StaticCorrections = {};
        DynamicCorrections = {};
    }
    void TearDown() override {
        StaticCorrections = {};
        DynamicCorrections = {};
        UiMode = UiIdle;
    }
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// The grid shows the table with three decimals, the reference tool marked;
// with measured corrections it is derived from the trigger heights first.
TEST_F(CorrectionTableTest, ShowingFillsTheGrid) {
    StaticCorrections[5] = {1.25L, -0.5L};
    Glob.ReferenceToolNum = 12;
    CorrectionCells cells = CorrectionDialogShow();
    EXPECT_TRUE(test::Logged("Sys:CorrectionDg Open"));
    EXPECT_EQ(UiMode, 10);
    EXPECT_EQ(cells[0], (std::array<std::string, 3>{"Nástroj", "Délka", "Opotřebení"}));
    EXPECT_EQ(cells[5], (std::array<std::string, 3>{"T05", "   1.250", "  -0.500"}));
    EXPECT_EQ(cells[12][0], "T12 (Referenční)");
    EXPECT_EQ(cells[64][0], "T64");

    // Measured on the fixed sensor: T3 is 2 mm deeper than the reference T12.
    Glob.CorrectionUsage = 1;
    Glob.RVymenaNastroje.ToolsInMag[1] = 3;
    Glob.RVymenaNastroje.ToolsInMag[2] = 12;
    DynamicCorrections[3].Length = -12;
    DynamicCorrections[12].Length = -10;
    cells = CorrectionDialogShow();
    EXPECT_EQ(cells[3][1], "  -2.000");
    EXPECT_EQ(cells[12][1], "   0.000");
    Glob.CorrectionUsage = 0;
    Glob.ReferenceToolNum = 0;
    Glob.RVymenaNastroje = {};
    SpindleTool.RefTool = 0;
}

// A cell takes a number of any sign from the keypad, four decimals;
// anything else and Cancel leave it. Only value cells open the keypad.
TEST_F(CorrectionTableTest, CellsAreEditedThroughTheKeypad) {
    CorrectionCells cells = CorrectionDialogShow();
    op.Then(MrOk, "-0,35", SetDialogName).Then(MrOk, "abc", SetDialogName).Then(MrCancel, "7", SetDialogName);
    CorrectionCellEdit(cells, 2, 1);
    EXPECT_EQ(cells[2][1], "  -0.3500");
    EXPECT_EQ(op.questions[0].text, "T02 Délka (   0.000)");
    CorrectionCellEdit(cells, 2, 2);
    CorrectionCellEdit(cells, 2, 2);
    EXPECT_EQ(cells[2][2], "   0.000");
    CorrectionCellEdit(cells, 0, 1);
    CorrectionCellEdit(cells, 3, 0);
    EXPECT_TRUE(op.Done());
}

// OK takes every row: an empty cell is 0, a number is taken, other text
// keeps the value; Cancel takes nothing.
TEST_F(CorrectionTableTest, OkTakesTheCellsAndCancelNothing) {
    StaticCorrections[1] = {1, 1};
    StaticCorrections[2] = {2, 2};
    CorrectionCells cells = CorrectionDialogShow();
    cells[1] = {"T01", "", " -1.5000"};
    cells[2] = {"T02", "x", "0,25"};
    cells[64] = {"T64", "3", "4"};
    EXPECT_EQ(CorrectionDialogCancel(), MrNo);
    EXPECT_EQ(StaticCorrections[64].Length, 0);
    EXPECT_EQ(CorrectionDialogOk(cells), MrYes);
    EXPECT_TRUE(test::Logged("Usr:Ok"));
    EXPECT_EQ(StaticCorrections[1].Length, 0);
    EXPECT_EQ(StaticCorrections[1].Second, -1.5L);
    EXPECT_EQ(StaticCorrections[2].Length, 2);
    EXPECT_EQ(StaticCorrections[2].Second, 0.25L);
    EXPECT_EQ(StaticCorrections[64].Length, 3);
    EXPECT_EQ(StaticCorrections[64].Second, 4);
    EXPECT_EQ(CorrectionDialogKey(KeyEnter), CorrectionKey::Ok);
    EXPECT_EQ(CorrectionDialogKey(KeyEscape), CorrectionKey::Cancel);
    EXPECT_EQ(CorrectionDialogKey('5'), CorrectionKey::None);
}

}  // namespace
}  // namespace tolvex
