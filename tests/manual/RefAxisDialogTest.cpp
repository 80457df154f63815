#include "manual/RefAxisDialog.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/RefDialogPositions.h"
#include "support/LogLines.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

class RefAxisDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
        Glob.Limit[0] = {300, 200, -150, 360};
        RefAxisDlg = TRefAxisDialog{};
        RefDialogView = TRefDialogView{};
        RefDialogView.refLabels = {"   10.0000", "   20.0000", "   -5.0000", "    0.0000"};
    }
    void TearDown() override {
        RefAxisDlg = TRefAxisDialog{};
        RefDialogView = TRefDialogView{};
        ShowMachineCoords = true;
    }
    static std::string Stored(int axis) { return Trim(RefDialogView.refLabels[static_cast<size_t>(axis)]); }
};

struct SideCase {
    const char* name;
    int side;
    const char* shown;
    const char* stored;
};

// X at 100 with a 10 mm tool.
const SideCase kSides[] = {
    {"right side", SideRight, "105.000", "105.0000"},
    {"left side", SideLeft, "95.000", "95.0000"},
    {"centre", SideCentre, "100.000", "100.0000"},
};

TEST_F(RefAxisDialogTest, ToolRadiusTowardsTheTouchedSide) {
    for (const SideCase& c : kSides) {
        SCOPED_TRACE(c.name);
        RefAxisDlg.toolDia = "10.000";
        RefDialogView.refLabels[0] = "   10.0000";
        RefAxisOpen(1, 100, 0);
        EXPECT_EQ(Trim(RefAxisDlg.aktRefBod), "10.000");
        RefAxisSetSide(c.side);
        EXPECT_EQ(Trim(RefAxisDlg.newRefBod), c.shown);
        RefAxisOk();
        EXPECT_EQ(Stored(0), c.stored);
        RefAxisClose();
    }
}

// Z at -20 on a 5 mm pad: -25 shown; with a tool correction of 3 the
// column takes -28.
TEST_F(RefAxisDialogTest, PadHeightAndToolCorrectionOnZ) {
    SpindleTool.ToolLengthCorr = 3;
    RefAxisDlg.toolHeight = "5";
    RefAxisOpen(3, -20, 0);
    EXPECT_EQ(Trim(RefAxisDlg.newRefBod), "-25.000");
    EXPECT_EQ(RefAxisKey('\r'), MrYes);
    EXPECT_EQ(Stored(2), "-28.0000");
    EXPECT_TRUE(test::Logged("Sys:SetRefPos=-20.000 New=-25.000 Old=-5.000"));
}

// A pad that would take Z below its travel is not used from the opening
// on: the new reference shown is the measured Z, the one OK stores.
TEST_F(RefAxisDialogTest, PadBeyondTheTravelShowsWhatOkStores) {
    RefAxisDlg.toolHeight = "5.000";
    RefAxisOpen(3, -148, 0);
    EXPECT_TRUE(RefAxisDlg.posError);
    EXPECT_EQ(Trim(RefAxisDlg.newRefBod), "-148.000");
    RefAxisOk();
    EXPECT_EQ(Stored(2), "-148.0000");
    RefAxisClose();
}

// A left correction below 0 is not used: the centre and the measured value.
TEST_F(RefAxisDialogTest, CorrectionOutsideTheTravelFallsBackToTheCentre) {
    RefAxisDlg.toolDia = "10";
    RefAxisOpen(1, 3, 0);
    RefAxisSetSide(SideLeft);
    EXPECT_TRUE(RefAxisDlg.posError);
    EXPECT_EQ(RefAxisDlg.side, SideCentre);
    EXPECT_EQ(Trim(RefAxisDlg.newRefBod), "3.000");
    RefAxisOk();
    EXPECT_EQ(Stored(0), "3.0000");
}

// Typing: a seventh character starts again, 150 becomes 99 and is used;
// Esc restores, and a second Esc cancels without storing.
TEST_F(RefAxisDialogTest, TypingTheDiameter) {
    RefAxisOpen(2, 50, 0);
    RefAxisSetSide(SideUp);
    EXPECT_EQ(RefAxisKey('5'), 0);  // not armed: ignored
    EXPECT_EQ(RefAxisDlg.toolDia, "0.000");
    RefAxisValueClick();
    for (char c : std::string("1234567")) RefAxisKey(c);
    EXPECT_EQ(RefAxisDlg.toolDia, "7");
    RefAxisKey('\b');
    for (char c : std::string("150")) RefAxisKey(c);
    RefAxisKey('\r');
    EXPECT_EQ(RefAxisDlg.toolDia, "99.000");
    EXPECT_EQ(Trim(RefAxisDlg.newRefBod), "99.500");
    RefAxisValueClick();
    RefAxisKey('4');
    EXPECT_EQ(RefAxisKey(27), 0);
    EXPECT_EQ(RefAxisDlg.toolDia, "99.000");
    EXPECT_EQ(RefAxisKey(27), MrCancel);
    EXPECT_EQ(Stored(1), "20.0000");
}

// A probe touch shows what OK stores: no pad, Z less the tool's correction.
TEST_F(RefAxisDialogTest, TouchModeShowsWhatOkStores) {
    SpindleTool.ToolLengthCorr = 2;
    RefAxisDlg.toolHeight = "5.000";
    ShowMachineCoords = false;
    RefAxisOpen(3, -12, 1);
    EXPECT_TRUE(ShowMachineCoords);
    EXPECT_EQ(Trim(RefAxisDlg.newRefBod), "-14.000");
    RefAxisOk();
    EXPECT_EQ(Stored(2), "-14.0000");
    RefAxisClose();
    EXPECT_FALSE(ShowMachineCoords);
}

}  // namespace
}  // namespace tolvex
