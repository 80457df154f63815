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

// OK keeps what was entered for the next opening; Cancel keeps nothing and
// logs only its own line and the dialog's.
TEST(CalProbeDialogForm, FieldsSurviveAndCancelStartsNothing) {
    test::FormTestState state;
    CalProbeFields = TCalProbeFields{};
    TCalProbeDialog form;
    OperatorScope scope(GuiOperator());
    test::WhenModal([&] {
        form.EditName->setText("Kruh 20");
        form.EditPtNum->setText("36");
        form.EditCalD->setText("20.000");
        form.ChBoxSpread->setChecked(true);
        form.EditSpreadCnt->setText("3");
        QTest::mouseClick(form.LabOk, Qt::LeftButton);
    });
    EXPECT_EQ(AskCalProbe(), MrYes);
    EXPECT_EQ(CalProbeFields.name, "Kruh 20");
    EXPECT_EQ(CalProbeFields.points, "36");
    EXPECT_TRUE(CalProbeFields.spread);

    Log.SysRing().Clear();
    QString shownName;
    test::WhenModal([&] {
        shownName = form.EditName->text();
        form.EditName->setText("jiné");
        QTest::mouseClick(form.LabCancel, Qt::LeftButton);
    });
    EXPECT_EQ(AskCalProbe(), MrCancel);
    EXPECT_EQ(shownName, "Kruh 20");
    EXPECT_EQ(CalProbeFields.name, "Kruh 20");
    EXPECT_EQ(test::SysLines(), (std::vector<std::string>{"Sys:CalProbeDg Open", "Usr:Cancel", "Sys:CalProbeDg Close"}));
}

}  // namespace
}  // namespace tolvex
