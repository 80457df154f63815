/*
 * Asks the yes/no box modally and checks that its answer, its blinking frame and its system log
 * lines agree. Each case hands its clicks or keys to WhenModal before the Ask, because Ask does
 * not return until the box is closed.
 */
#include "gui/dialogs/ConfirmDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "gui/kit/QtOperator.h"

namespace tolvex {
namespace {

TEST(ConfirmDialogForm, YesIsSixAndTheFrameBlinks) {
    test::FormTestState state;
    TConfirmDialog form(nullptr);
    test::WhenModal([&] {
        EXPECT_EQ(form.LabInfo->text(), "Smazat nástroj?");
        EXPECT_TRUE(form.TimLed->isActive());
        bool red = form.BorderRed();
        // The timer's slot is called directly, so the colour change is checked without waiting for
        // a real tick.
        form.TimLedTimer();
        EXPECT_NE(form.BorderRed(), red);
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });
    EXPECT_EQ(GuiOperator().Ask(Question{"TConfirmDialog", "Smazat nástroj?"}).result, 6);
    EXPECT_TRUE(form.LabInfo->text().isEmpty());
    EXPECT_FALSE(form.TimLed->isActive());
    EXPECT_EQ(test::SysLines(),
              (std::vector<std::string>{"Sys:ConfirmDg Open", "Usr:Yes", "Sys:ConfirmDg Close"}));
}

TEST(ConfirmDialogForm, EscapeIsNo) {
    test::FormTestState state;
    TConfirmDialog dlg;
    test::WhenModal([&] { QTest::keyClick(&dlg, Qt::Key_Escape); });
    EXPECT_NE(dlg.Ask(Question{"TConfirmDialog", "Pokračovat?"}).result, 6);
    EXPECT_TRUE(test::Logged("Usr:No"));
}

}  // namespace
}  // namespace tolvex
