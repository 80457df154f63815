/*
 * Opens the yes/no box modally and answers it from inside. WhenModal gets the act before Ask is
 * called, because Ask returns only once the box has closed; result, widgets and log are checked
 * after that.
 */
#include "app/forms/ConfirmDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "app/forms/QtOperator.h"

namespace tolvex {
namespace {

TEST(ConfirmDialogForm, YesIsSixAndTheFrameBlinks) {
    test::FormTestState state;
    CreateConfirmDialog(nullptr);
    test::WhenModal([] {
        EXPECT_EQ(ConfirmDialog->LabInfo->text(), "Smazat nástroj?");
        EXPECT_TRUE(ConfirmDialog->TimLed->isActive());
        bool red = ConfirmDialog->BorderRed();
        // Calling the tick directly flips the border without waiting for the real timer.
        ConfirmDialog->TimLedTimer();
        EXPECT_NE(ConfirmDialog->BorderRed(), red);
        QTest::mouseClick(ConfirmDialog->SbtnOk, Qt::LeftButton);
    });
    EXPECT_EQ(GuiOperator().Ask(Question{"TConfirmDialog", "Smazat nástroj?"}).result, 6);
    // Closing must leave no old question or running blink behind.
    EXPECT_TRUE(ConfirmDialog->LabInfo->text().isEmpty());
    EXPECT_FALSE(ConfirmDialog->TimLed->isActive());
    EXPECT_EQ(test::SysLines(),
              (std::vector<std::string>{"Sys:ConfirmDg Open", "Usr:Yes", "Sys:ConfirmDg Close"}));
    delete ConfirmDialog;
    ConfirmDialog = nullptr;
}

TEST(ConfirmDialogForm, EscapeIsNo) {
    test::FormTestState state;
    TConfirmDialog dlg;
    test::WhenModal([&] { QTest::keyClick(&dlg, Qt::Key_Escape); });
    // Only "not 6" is fixed here; the log line shows it was taken as No.
    EXPECT_NE(dlg.Ask(Question{"TConfirmDialog", "Pokračovat?"}).result, 6);
    EXPECT_TRUE(test::Logged("Usr:No"));
}

}  // namespace
}  // namespace tolvex
