/*
 * Checks the plasma parameter grid: how a row's texts become a preset and back, how a preset is
 * applied to a layer, and what a click on a cell does. Rows and presets meet in the global
 * PresetBuffer, which GridRowToPreset fills and PresetToGridRow reads. Applying a preset
 * overwrites settings in Glob, and RestorePlasmaConfig later puts the operator's own values back.
 * Dialog answers are queued in op before the click that uses them.
 */
#include "mainwindow/plasma/PlasmaGrid.h"

#include <gtest/gtest.h>

#include "base/Log.h"

#include <string>

#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "mainwindow/plasma/PlasmaConfigKeep.h"
#include "mainwindow/plasma/PlasmaPanel.h"
#include "mainwindow/plasma/PlasmaPresets.h"

namespace tolvex {
namespace {

class PlasmaGridTest : public testing::Test {
protected:
    // Grid, kept configuration, buffer and preset table are global, so each test starts by
    // resetting them.
    void SetUp() override {
        Log.SetSysLogSize(200);
        Log.SysRing().Clear();
        ResetPlasmaPanel();
        ResetPlasmaConfigKeep();
        ClearPresetBuffer();
        InitPresets();
    }
    void TearDown() override {
        ResetPlasmaPanel();
        ResetPlasmaConfigKeep();
    }
    std::string& Cell(int r, int c) { return PlasmaGrid[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
    // Fills columns 1 to 5. Column 6, the preset's name, is left alone, so tests can see whether
    // it gets written.
    void Row(int r, const char* h, const char* t, const char* f, const char* thc, const char* cut) {
        Cell(r, 1) = h;
        Cell(r, 2) = t;
        Cell(r, 3) = f;
        Cell(r, 4) = thc;
        Cell(r, 5) = cut;
    }
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// 1500 mm/min / 60 = 25 mm/s in the buffer, and 25 * 60 = 1500 on the way back. The result goes to
// row 3, because row 2 already holds the expected text.
TEST_F(PlasmaGridTest, FeedInMmPerMinuteIsStoredInMmPerSecond) {
    Glob.FeedUnitmmpm = 1;
    Row(2, "4.0", "0.5", "1500", "Ano", "1.5");
    GridRowToPreset(2);
    EXPECT_EQ(PresetBuffer.Feed, 25.0L);
    EXPECT_TRUE(PresetBuffer.UseTHC);
    PresetBuffer.Name = "x";
    PresetToGridRow(3);
    EXPECT_EQ(Cell(3, 3), "1500");
    EXPECT_EQ(Cell(3, 4), "Ano");
}

// A dwell of -1 marks the time as unset, and then even the name stays out of the row.
TEST_F(PlasmaGridTest, RowWithUnsetPierceTimeIsNotRedrawn) {
    PresetBuffer.Name = "x";
    PresetBuffer.TorchOnDwell = -1;
    PresetToGridRow(4);
    EXPECT_EQ(Cell(4, 6), "");
}

// A lone "Ne" is enough for row 5 to count as filled. Row 6 is empty, so it is refused with a
// message and a log line that both give its number.
TEST_F(PlasmaGridTest, CheckNeedsSomeValueInTheRow) {
    Cell(5, 4) = "Ne";
    EXPECT_TRUE(CheckPlasmaSetPar(5));
    op.Then(MrOk);
    EXPECT_FALSE(CheckPlasmaSetPar(6));
    EXPECT_EQ(op.questions.at(0).text, Msg(388) + "6");
    EXPECT_TRUE(test::LoggedWith("Err:plasma preset for T6 is empty"));
}

TEST_F(PlasmaGridTest, PresetToLayerCutsOnePassAndKeepsTheConfiguration) {
    Glob.Laser[0].StartDwell = 2;
    Glob.IndepZControl = 2;
    Glob.IndepZCutHeightEmul = 1.25L;
    Glob.IndepZCalRetract = 6;
    // A depth left from an earlier setup: it must become -1, or the layer would keep a pass beyond
    // the first.
    Glob.RTool[7].Passes[3].Hloubka = 2;
    Row(7, "4", "1", "30", "Ano", "1.5");
    PresetToLayer(7);
    const TRTool& t = Glob.RTool[7];
    EXPECT_EQ(t.Passes[1].Hloubka, 0);
    EXPECT_EQ(t.Passes[1].Posuv, 30);
    EXPECT_EQ(t.Passes[1].Zapich, 30);
    EXPECT_EQ(t.Passes[3].Hloubka, -1);
    EXPECT_EQ(Glob.IndepZControl, 3);
    EXPECT_EQ(Glob.IndepZCutHeightEmul, 1.5L);
    EXPECT_EQ(Glob.IndepZCalRetract, 4);
    EXPECT_EQ(Glob.Laser[0].StartDwell, 1);
    // The configuration saved at the end keeps the operator's own values.
    RestorePlasmaConfig();
    EXPECT_EQ(Glob.IndepZControl, 2);
    EXPECT_EQ(Glob.IndepZCutHeightEmul, 1.25L);
    EXPECT_EQ(Glob.IndepZCalRetract, 6);
    EXPECT_EQ(Glob.Laser[0].StartDwell, 2);
}

TEST_F(PlasmaGridTest, DeleteWithoutSelectionDoesNothing) {
    Glob.PlasmaPresets[0].Name = "a";
    Cell(1, 6) = "a";
    // The delete answer carries no preset name, so neither the table nor the clicked cell may
    // change.
    op.Then(PresetDeleteResult, {}, PresetSelectDialogName);
    StrGridPlasmaSetMouseDown(1, 6);
    EXPECT_EQ(Glob.PlasmaPresets[0].Name, "a");
    EXPECT_EQ(Cell(1, 6), "a");
}

TEST_F(PlasmaGridTest, SavingAnExistingNameIsRefusedAndTheRowStays) {
    Glob.PlasmaPresets[0].Name = "ocel";
    Row(1, "4.0", "0.5", "20", "Ne", "1.5");
    // Three answers in the order they are asked for: save, the name already taken, and the OK for
    // the refusal.
    op.Then(PresetSaveResult, {}, PresetSelectDialogName).Then(MrOk, "ocel").Then(MrOk);
    StrGridPlasmaSetMouseDown(1, 6);
    EXPECT_EQ(PresetNames(), std::vector<std::string>{"ocel"});
    EXPECT_EQ(Cell(1, 3), "20");
    EXPECT_EQ(Cell(1, 6), "");
    EXPECT_TRUE(test::LoggedWith("Err:Name already exist (ocel)"));
}

TEST_F(PlasmaGridTest, ClickEditsTheCells) {
    // The decimal comma is accepted and stored as a point. Column 4 needs no answer: a click turns
    // empty into "Ano", and the next turns that into "Ne".
    op.Then(MrOk, "2,5");
    StrGridPlasmaSetMouseDown(3, 5);
    EXPECT_EQ(Trim(Cell(3, 5)), "2.5");
    StrGridPlasmaSetMouseDown(3, 4);
    EXPECT_EQ(Cell(3, 4), "Ano");
    StrGridPlasmaSetMouseDown(3, 4);
    EXPECT_EQ(Cell(3, 4), "Ne");
    StrGridPlasmaSetMouseDown(0, 4);  // the header row
    EXPECT_EQ(Cell(0, 4), "");
}

}  // namespace
}  // namespace tolvex
