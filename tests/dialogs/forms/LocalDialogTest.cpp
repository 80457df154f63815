/*
 * Edits the local reference point in a grid with one axis per row and checks what Glob.RefBodLoc
 * holds after OK, after a cell that is no number, and after cancel. The dialog's own questions,
 * the keypad and the message box, go to a ScriptedOperator through OperatorScope, so their answers
 * are queued with Then before the click that raises them. The dialog is shown rather than asked,
 * so the clicks run in the test body without a modal loop.
 */
#include "gui/dialogs/LocalDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "base/AppState.h"
#include "gui/kit/QtOperator.h"
#include "base/MsgTable.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// Column 1 holds the values. The click goes to the viewport because visualItemRect gives viewport
// coordinates.
void ClickCell(TLocalDialog& dlg, int row) {
    QRect r = dlg.StrGrid->visualItemRect(dlg.StrGrid->item(row, 1));
    QTest::mouseClick(dlg.StrGrid->viewport(), Qt::LeftButton, {}, r.center());
}

TEST(LocalDialogForm, KeypadOnACellThenOkTakesThePoint) {
    test::FormTestState state;
    Glob.TouchPanel = 0;  // the keypad opens on a click all the same
    Glob.RefBodLoc.X = 1;
    Glob.RefBodLoc.Y = 2;
    Glob.RefBodLoc.Z = 3;
    Glob.RefBodLoc.A = 4;
    QWidget main;
    main.setGeometry(0, 0, 1024, 738);
    TLocalDialog dlg(&main);
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, "2,5", "TSetDialog");

    dlg.show();
    EXPECT_EQ(UiMode, 20);
    EXPECT_EQ(dlg.size(), QSize(204, 300));
    // Against the main window's right edge with a margin of 10: x is 810.
    EXPECT_EQ(dlg.pos().x(), 1024 - 204 - 10);
    EXPECT_EQ(dlg.StrGrid->item(2, 0)->text(), "Z");
    EXPECT_EQ(dlg.StrGrid->item(2, 1)->text(), "   3.000");
    ClickCell(dlg, 2);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, "Z    1.000 (   3.000)");
    // The keypad's decimal comma is accepted, and the edited cell has four decimals where the
    // loaded one had three.
    EXPECT_EQ(dlg.StrGrid->item(2, 1)->text(), "   2.5000");

    QTest::mouseClick(dlg.SbtnOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), 6);
    EXPECT_EQ(Glob.RefBodLoc.Z, 2.5L);
    EXPECT_EQ(Glob.RefBodLoc.X, 1.0L);
    EXPECT_TRUE(test::Logged("Sys:RefBodLocDg Close (X1.0 Y2.0 Z2.5 A4.0)"));
    EXPECT_EQ(op.shown.size(), 2u);
}

TEST(LocalDialogForm, BadCellShowsMessage90AndKeepsThePoint) {
    test::FormTestState state;
    Glob.RefBodLoc.Z = 7;
    TLocalDialog dlg;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    dlg.show();
    // Not a number: the message comes once, the dialog still closes with 6, and Z keeps its 7.
    dlg.StrGrid->item(2, 1)->setText("x");
    QTest::mouseClick(dlg.SbtnOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), 6);
    EXPECT_EQ(Glob.RefBodLoc.Z, 7.0L);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{Msg(90)});
}

TEST(LocalDialogForm, SmazatThenCancelKeepsZero) {
    test::FormTestState state;
    Glob.RefBodLoc.X = 5;
    TLocalDialog dlg;
    dlg.show();
    QTest::mouseClick(dlg.BtnNull, Qt::LeftButton);
    EXPECT_EQ(dlg.StrGrid->item(0, 1)->text(), "   0.000");
    QTest::mouseClick(dlg.SbtnCancel, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), 2);
    // Cancel does not undo the button: X ends at 0, not at the 5 it held on opening.
    EXPECT_EQ(Glob.RefBodLoc.X, 0.0L);
    EXPECT_TRUE(test::Logged("Usr:Null"));
}

}  // namespace
}  // namespace tolvex
