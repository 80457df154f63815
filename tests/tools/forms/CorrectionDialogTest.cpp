/*
 * Opens the correction table as a real modal window and checks that OK carries the grid into the
 * global StaticCorrections while Escape leaves it alone. Each test queues its clicks before
 * asking, since the question returns only once the window has closed. The records are global, so a
 * test sets them before it builds the dialog and compares them after the answer.
 */
#include "gui/tools/CorrectionDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "gui/kit/QtOperator.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/MessageBox.h"
#include "support/FormTest.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// The click goes to the grid's viewport because visualItemRect gives viewport coordinates.
// Scrolling comes first, as a row out of view has a rectangle the mouse cannot hit.
void ClickCell(TCorrectionDialog& dlg, int row, int column) {
    QTableWidgetItem* item = dlg.StrGridCorrection->item(row, column);
    dlg.StrGridCorrection->scrollToItem(item);
    const QRect r = dlg.StrGridCorrection->visualItemRect(item);
    QTest::mouseClick(dlg.StrGridCorrection->viewport(), Qt::LeftButton, {}, r.center());
}

// Asked by its name, the window shows the table; a click on the wear of
// T07 opens the keypad, OK writes the table and answers yes.
TEST(CorrectionDialogForm, KeypadThenOkWritesTheTable) {
    test::FormTestState state;
    StaticCorrections = {};
    StaticCorrections[7] = {1.5L, 0};
    TCorrectionDialog dlg;
    test::ScriptedOperator keypad;
    int result = 0;
    test::WhenModal([&] {
        EXPECT_EQ(dlg.windowTitle(), "Tabulka korekcí");
        EXPECT_EQ(dlg.StrGridCorrection->item(0, 2)->text(), "Opotřebení");
        EXPECT_EQ(dlg.StrGridCorrection->item(7, 0)->text(), "T07");
        EXPECT_EQ(dlg.StrGridCorrection->item(7, 1)->text(), "   1.500");
        // Inside the real window the scripted operator takes over, so the keypad opened by the
        // click gets the queued -0.02. The answer has to be queued before the click.
        OperatorScope scope(keypad);
        keypad.Then(MrOk, "-0.02", "TSetDialog");
        ClickCell(dlg, 7, 2);
        EXPECT_EQ(dlg.StrGridCorrection->item(7, 2)->text(), "  -0.0200");
        QTest::mouseClick(dlg.SbtnOk, Qt::LeftButton);
    });
    {
        OperatorScope scope(GuiOperator());
        result = AskCorrectionDialog();
    }
    EXPECT_EQ(result, MrYes);
    EXPECT_EQ(StaticCorrections[7].Second, -0.02L);
    EXPECT_EQ(StaticCorrections[7].Length, 1.5L);
    EXPECT_TRUE(keypad.Done());
    EXPECT_TRUE(test::Logged("Sys:CorrectionDg Open"));
    EXPECT_TRUE(test::Logged("Sys:CorrectionDg Close"));
    StaticCorrections = {};
}

// Escape is Cancel: nothing of the edited grid is taken.
TEST(CorrectionDialogForm, EscapeCancels) {
    test::FormTestState state;
    StaticCorrections = {};
    TCorrectionDialog dlg;
    int result = 0;
    test::WhenModal([&] {
        // Changes only the grid's text, so a Length still 0 afterwards shows that cancelling
        // copies nothing back.
        dlg.StrGridCorrection->item(3, 1)->setText("5");
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    {
        OperatorScope scope(GuiOperator());
        result = AskCorrectionDialog();
    }
    EXPECT_EQ(result, MrNo);
    EXPECT_EQ(StaticCorrections[3].Length, 0);
    EXPECT_TRUE(test::Logged("Usr:Cancel"));
}

}  // namespace
}  // namespace tolvex
