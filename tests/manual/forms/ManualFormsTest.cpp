#include <gtest/gtest.h>

#include <QTest>

#include "app/forms/QtOperator.h"
#include "base/AppState.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/JogPanel.h"
#include "manual/RefAxis.h"
#include "manual/WorkOffsetDialogs.h"
#include "manual/forms/JogDialog.h"
#include "manual/forms/MpgRefBodSet.h"
#include "manual/forms/RefOffsetsDialog.h"
#include "manual/forms/RefQuestDialog.h"
#include "support/FormTest.h"
#include "support/LogLines.h"
#include "ui/main/StartupSequence.h"

namespace tolvex {
namespace {

// SetRefAxis with the dialog asked: the right side of a 10 mm tool at
// X 100 lands 105 in the reference column.
TEST(ManualForms, ReferenceAxisDialogStoresTheCorrectedValue) {
    test::FormTestState state;
    Glob.Limit[0] = {300, 200, -150, 360};
    TMpgRefBodSet form;
    OperatorScope scope(GuiOperator());
    test::WhenModal([&] {
        QTest::mouseClick(form.ToolDia, Qt::LeftButton);
        QTest::keyClicks(&form, "10");
        QTest::keyClick(&form, Qt::Key_Return);
        QTest::mouseClick(form.sides[1], Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_Return);
    });
    SetRefAxis(1, AxisPos4{100, 0, 0, 0}, true, 0);
    EXPECT_EQ(Trim(RefDialogView.refLabels[0]), "105.0000");
    EXPECT_TRUE(test::Logged("Usr:SetRef Right"));
    RefDialogView = TRefDialogView{};
}

TEST(ManualForms, HomingQuestionKeys) {
    test::FormTestState state;
    TRefQuestDialog form;
    OperatorScope scope(GuiOperator());
    test::WhenModal([&] { QTest::keyClick(&form, Qt::Key_Return); });
    EXPECT_TRUE(AskHoming({"a", "b"}));
    EXPECT_EQ(form.lines[1]->text(), "b");
    test::WhenModal([&] { QTest::keyClick(&form, Qt::Key_Escape); });
    EXPECT_FALSE(AskHoming({"a"}));
    EXPECT_TRUE(test::Logged("Sys:RefQuest Close"));
}

// Mode 1: a value typed into row 3 is entry 20 (G56).
TEST(ManualForms, WorkOffsetGrid) {
    test::FormTestState state;
    Glob.RefoffsetsUse = 1;
    TRefOffsetsDialog form;
    OperatorScope scope(GuiOperator());
    test::WhenModal([&] {
        EXPECT_EQ(form.StrGridOffsets->rowCount(), 6);
        EXPECT_EQ(UiMode, UiWorkOffsets);
        form.StrGridOffsets->item(2, 1)->setText("7,5");
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });
    RefOffsetsCommand(nullptr);
    EXPECT_EQ(Glob.RefBodG[20].Pos.X, 7.5L);
    EXPECT_EQ(Glob.RefBodG[2].Pos.X, 0);
    EXPECT_TRUE(test::Logged("Sys:RefOffsetsDg Close"));
}

// The jog panel opens in MCS with the 1 mm step; a step button and Esc.
TEST(ManualForms, JogPanelOpensAndCloses) {
    test::FormTestState state;
    TJogDialog form;
    OperatorScope scope(GuiOperator());
    UiMode = UiJog;
    QString caption;
    test::WhenModal([&] {
        caption = form.LabJogCoordSet->text();
        QTest::mouseClick(form.stepButtons[4], Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    AskJogDialog();
    EXPECT_EQ(caption, "MCS");
    EXPECT_EQ(JogPanel.JogStepMm, 10);
    EXPECT_TRUE(test::Logged("Usr:Step 10"));
    EXPECT_TRUE(test::Logged("Usr:JogDg close"));
}

}  // namespace
}  // namespace tolvex
