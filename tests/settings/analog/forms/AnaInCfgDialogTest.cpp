/*
 * Runs the set-up and its point dialog as real Qt windows, from mouse clicks and keys to the
 * stored input. OpenAnaInSetup blocks until its window closes, so the steps are handed to
 * test::WhenModal beforehand and run while the window is open. The fixture saves and restores the
 * unit tables that the dialogs work on.
 */
#include "gui/settings/analog/AnaInCfgDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "gui/kit/QtOperator.h"
#include "base/Log.h"
#include "dialogs/EntryDialogs.h"
#include "machine/io/AioSetup.h"
#include "config/records/AioUnits.h"
#include "support/FormTest.h"
#include "support/LogLines.h"
#include "settings/analog/AnaInSetup.h"
#include "gui/settings/analog/AnaInLinDialog.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

// Copies the texts out, so that they can be compared after the window has closed and its list may
// have changed.
Strings Rows(const QListWidget* list) {
    Strings rows;
    for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
    return rows;
}

class AnaInCfgDialogForm : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = AioUnits;
        savedComparators_ = AioHasComparators;
        Glob.AIo1Adr = 'N';
        // Without comparators the unit cannot use thresholds, which is why their group is expected
        // to be disabled.
        AioHasComparators[1] = 0;
        TAioInput& in = AioUnits[1][3];
        in = TAioInput{};
        in.Name = "Teplota";
        in.Units = "°C";
        in.ThOut = 4;
        in.LinPoints.fill(LinNoPoint);
        in.LinPoints[0] = 0;
        in.LinPoints[1000] = 100;
        AnaInLinPointsToTab(1, 3);
    }
    void TearDown() override {
        AioUnits = saved_;
        AioHasComparators = savedComparators_;
    }
    // First among the members, so it is set up before the windows are built and outlives them.
    test::FormTestState state;
    TAnaInCfgDialog form;
    TAnaInLinDialog pointForm;
    OperatorScope scope{GuiOperator()};

private:
    TAioUnits saved_;
    std::array<uint8_t, 4> savedComparators_{};
};

// A point added through the point dialog shows in the list and reaches the
// stored input only with OK; the unit without comparators greys its group,
// and a unit not in use gets no live reading.
TEST_F(AnaInCfgDialogForm, APointAddedAndConfirmed) {
    Strings before, after;
    // Each starts at the opposite of the expected value, so the checks after the dialog fail if
    // the steps never ran.
    bool thresholds = true, timer = true, graph = false;
    test::WhenModal([&] {
        before = Rows(form.LBoxLinPoints);
        thresholds = form.GrBoxAnaInTreshold->isEnabled();
        timer = form.Timer1->isActive();
        graph = !form.ImgLin->pixmap().isNull();
        // Registered before the click on the add button, because that click does not return until
        // the point dialog has closed.
        test::WhenModal([&] {
            pointForm.EditAnaInVoltage->setText("4");
            pointForm.EditAnainValue->setText("55.5");
            QTest::mouseClick(pointForm.SbtnOk, Qt::LeftButton);
        });
        QTest::mouseClick(form.SbtnAddPt, Qt::LeftButton);
        after = Rows(form.LBoxLinPoints);
        EXPECT_EQ(AioUnits[1][3].LinPoints[400], LinNoPoint) << "not before OK";
        form.EditAnaInName->setText("Teplota oleje");
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(OpenAnaInSetup(1, 3));
    EXPECT_EQ(before, (Strings{" 0.00 (V)=0.000", "10.00 (V)=100.000"}));
    EXPECT_EQ(after, (Strings{" 0.00 (V)=0.000", " 4.00 (V)=55.500", "10.00 (V)=100.000"}));
    EXPECT_FALSE(thresholds);
    EXPECT_FALSE(timer);
    EXPECT_TRUE(graph);
    EXPECT_EQ(AioUnits[1][3].Name, "Teplota oleje");
    EXPECT_EQ(AioUnits[1][3].LinPoints[400], 55.5L);
    // Entry 200 is halfway between 0 at entry 0 and 55.5 at the new point, entry 400.
    EXPECT_NEAR(static_cast<double>(AioUnits[1][3].LinTab[200]), 27.75, 1e-9);
    EXPECT_TRUE(test::Logged("Sys:AIoCfgDg Close"));
}

// Escape cancels: nothing edited reaches the stored input.
TEST_F(AnaInCfgDialogForm, EscapeKeepsTheStoredInput) {
    test::WhenModal([&] {
        // An edit that would be stored by OK; after Escape the units must still be the old ones.
        form.EditAnaInValueUnits->setText("K");
        // Only the two ends are set, so row 1 is the upper end, which may not be deleted.
        form.LBoxLinPoints->setCurrentRow(1);
        EXPECT_FALSE(form.SbtnDelPt->isEnabled()) << "the 10 V row";
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_FALSE(OpenAnaInSetup(1, 3));
    EXPECT_EQ(AioUnits[1][3].Units, "°C");
    EXPECT_TRUE(test::Logged("Usr:Cancel"));
}

}  // namespace
}  // namespace tolvex
