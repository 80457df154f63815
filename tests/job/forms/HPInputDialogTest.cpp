/*
 * Checks the HPGL import dialog, which fills its fields from the global HpglImportSettings and
 * writes them back on OK. The first two tests show the dialog directly; the last reaches it
 * through AskHpglImportOptions, where the click must be queued before the blocking call. Each test
 * restores the settings it changed.
 */
#include "gui/job/HPInputDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "gui/kit/QtOperator.h"
#include "dialogs/MessageBox.h"
#include "job/readers/HpglImportDialog.h"
#include "support/FormTest.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// Copies the global settings and puts them back on whatever way the test is left.
class HpglSettingsScope {
public:
    HpglSettingsScope() : saved_(HpglImportSettings) {}
    ~HpglSettingsScope() { HpglImportSettings = saved_; }

private:
    THpglImportSettings saved_;
};

TEST(HPInputDialogForm, ShowsTheSettingsAndOkStoresThem) {
    test::FormTestState state;
    HpglSettingsScope settings;
    HpglImportSettings = {40, 40.5L, 1};
    THPInputDialog dlg;
    EXPECT_EQ(dlg.windowTitle(), "Vstup HPGL");
    dlg.show();
    EXPECT_TRUE(dlg.BottomLeft->isChecked());
    EXPECT_FALSE(dlg.ZachovatPolohu->isChecked());
    EXPECT_EQ(dlg.EditXscale->text(), "40");
    EXPECT_EQ(dlg.EditYscale->text(), "40.5");
    EXPECT_TRUE(test::Logged("Sys:HpglInDg Open"));

    dlg.ZachovatPolohu->setChecked(true);
    // A decimal comma is taken as well as a point: 25,4 is stored as 25.4.
    dlg.EditYscale->setText("25,4");
    QTest::mouseClick(dlg.SbtnOk, Qt::LeftButton);
    // 6 is the dialog's result for OK.
    EXPECT_EQ(dlg.result(), 6);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(HpglImportSettings.InHpglBottomLeft, 0);
    EXPECT_EQ(HpglImportSettings.InHpglY, 25.4L);
    EXPECT_TRUE(test::Logged("Usr:HpglInDg 00"));
    EXPECT_TRUE(test::Logged("Sys:HpglInDg Close"));
}

// A scale never set offers the plotters' 40 steps per mm, which OK takes; a
// typed 0 is told and keeps the dialog open.
TEST(HPInputDialogForm, AnUnsetScaleOffersThePlottersUnitAndATypedZeroIsTold) {
    test::FormTestState state;
    HpglSettingsScope settings;
    HpglImportSettings = {0, 0, 0};
    THPInputDialog dlg;
    dlg.show();
    EXPECT_EQ(dlg.EditXscale->text(), "40");
    EXPECT_EQ(dlg.EditYscale->text(), "40");
    dlg.EditYscale->setText("0");
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // The answer is scripted before the click, because the message is asked while the click is
    // being handled.
    op.Then(MrOk, {}, MsgDialogName);
    QTest::mouseClick(dlg.SbtnOk, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(op.TextsOf(MsgDialogName), std::vector<std::string>{"Špatné číslo: 0"});
    EXPECT_TRUE(test::Logged("Error:Hpgl Yscale Bad Num"));
    dlg.EditYscale->setText("40");
    // With Y corrected, OK goes through, and X stores the offered 40 that was never typed.
    QTest::mouseClick(dlg.SbtnOk, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 6);
    EXPECT_EQ(HpglImportSettings.InHpglX, 40);
    EXPECT_EQ(HpglImportSettings.InHpglY, 40);
}

TEST(HPInputDialogForm, AnswersTheQuestionOfTheLoad) {
    test::FormTestState state;
    HpglSettingsScope settings;
    HpglImportSettings = {40, 40, 0};
    THPInputDialog dlg;
    OperatorScope scope(GuiOperator());
    // OK makes the question return true, Cancel false.
    test::WhenModal([&] { QTest::mouseClick(dlg.SbtnOk, Qt::LeftButton); });
    EXPECT_TRUE(AskHpglImportOptions());
    test::WhenModal([&] { QTest::mouseClick(dlg.SbtnCancel, Qt::LeftButton); });
    EXPECT_FALSE(AskHpglImportOptions());
}

}  // namespace
}  // namespace tolvex
