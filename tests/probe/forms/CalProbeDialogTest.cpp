/*
 * Drives the probe calibration dialog three times through AskCalProbe, with one form object and
 * scripted clicks. The entries pass from one opening to the next in the global CalProbeFields, so
 * each opening depends on the one before and the order of the three scripts matters.
 */
#include "gui/probe/CalProbeDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "gui/kit/QtOperator.h"
#include "base/Log.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "probe/ProbeDialogs.h"
#include "support/FormTest.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

// Each opening shows what was entered the last time, whether the dialog was
// left with OK or with Cancel; Cancel starts nothing and logs only its own
// line and the dialog's.
TEST(CalProbeDialogForm, FieldsSurviveOkAndCancelAndCancelStartsNothing) {
    test::FormTestState state;
    // The global outlives any form, so values left in it would show up in the first opening.
    CalProbeFields = TCalProbeFields{};
    TCalProbeDialog form;
    OperatorScope scope(GuiOperator());
    // Stays "?" if the script never runs, so the check for an empty name also proves that the
    // dialog was opened.
    QString firstName = "?";
    test::WhenModal([&] {
        firstName = form.EditName->text();
        form.EditName->setText("Kruh 20");
        form.EditPtNum->setText("36");
        form.EditCalD->setText("20.000");
        form.ChBoxSpread->setChecked(true);
        form.EditSpreadCnt->setText("3");
        QTest::mouseClick(form.LabOk, Qt::LeftButton);
    });
    EXPECT_EQ(AskCalProbe(), MrYes);
    EXPECT_EQ(firstName, "") << "the first opening shows no name of its own";
    EXPECT_EQ(CalProbeFields.name, "Kruh 20");
    EXPECT_EQ(CalProbeFields.points, "36");
    EXPECT_TRUE(CalProbeFields.spread);

    // Dropped so that the exact comparison of lines below sees the second opening alone.
    Log.SysRing().Clear();
    QString shownName;
    test::WhenModal([&] {
        shownName = form.EditName->text();
        form.EditName->setText("jiné");
        form.EditPtNum->setText("12");
        form.ChBoxSpread->setChecked(false);
        QTest::mouseClick(form.LabCancel, Qt::LeftButton);
    });
    EXPECT_EQ(AskCalProbe(), MrCancel);
    EXPECT_EQ(shownName, "Kruh 20");
    EXPECT_EQ(test::SysLines(), (std::vector<std::string>{"Sys:CalProbeDg Open", "Usr:Cancel", "Sys:CalProbeDg Close"}));

    QString shownPoints;
    // Starts as the opposite of what is expected, so only a real reading of the unchecked box
    // passes.
    bool shownSpread = true;
    test::WhenModal([&] {
        shownName = form.EditName->text();
        shownPoints = form.EditPtNum->text();
        shownSpread = form.ChBoxSpread->isChecked();
        QTest::mouseClick(form.LabCancel, Qt::LeftButton);
    });
    EXPECT_EQ(AskCalProbe(), MrCancel);
    EXPECT_EQ(shownName, "jiné");
    EXPECT_EQ(shownPoints, "12");
    EXPECT_FALSE(shownSpread);
    // Typed in the first opening and edited in neither of the later two, so it has outlived both
    // Cancels.
    EXPECT_EQ(CalProbeFields.diameter, "20.000");
}

}  // namespace
}  // namespace tolvex
