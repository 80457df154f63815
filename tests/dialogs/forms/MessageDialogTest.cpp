/*
 * Opens the message window through the free functions OpenMessageWindow, MessageWindowProgress and
 * CloseMessageWindow and checks the form that appears. The OperatorScope on GuiOperator must stand
 * before the first open, as it makes that operator the one the calls go to. The window is not
 * modal, so the test carries on while it is up and needs no WhenModal. One form serves several
 * messages in turn, so whatever one setup changes the next has to set again.
 */
#include "gui/dialogs/MessageDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "gui/kit/QtOperator.h"

namespace tolvex {
namespace {

TEST(MessageDialogForm, OpensFromTheSeamShowsProgressAndOkDismisses) {
    test::FormTestState state;
    QWidget main;
    main.setGeometry(0, 0, 1024, 738);
    TMessageDialog form(&main);
    OperatorScope scope(GuiOperator());

    MessageWindowSetup s;
    s.caption = StrWarning;
    s.memo = {"Probíhá událost PLC, čekejte"};
    s.progressVisible = true;
    OpenMessageWindow(s);
    ASSERT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(form.windowTitle(), "Varování");
    EXPECT_EQ(form.MemoMessage->toPlainText(), "Probíhá událost PLC, čekejte");
    EXPECT_TRUE(form.PrBarLoad->isVisible());
    // Centred in the main window: x is 832 / 2 = 416, and y is 591 / 2 = 295 with the half pixel
    // dropped.
    EXPECT_EQ(form.pos(), QPoint((1024 - 192) / 2, (738 - 147) / 2));
    MessageWindowProgress(40);
    EXPECT_EQ(form.PrBarLoad->value(), 40);

    QTest::mouseClick(form.SbtnCancel, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(MessageDialogOpen, 0);
    EXPECT_TRUE(test::Logged("Usr:Cancel"));

    // An operation that ends first closes the window itself.
    s.okVisible = false;
    OpenMessageWindow(s);
    EXPECT_FALSE(form.SbtnCancel->isVisible());
    EXPECT_EQ(MessageDialogOpen, 1);
    CloseMessageWindow();
    EXPECT_FALSE(form.isVisible());
}

// A message the operator must not miss stands large and bold on its colour;
// the next plain message has the memo's own look again.
TEST(MessageDialogForm, AnEmphasisedMessageAndThePlainOneAfterIt) {
    test::FormTestState state;
    QWidget main;
    main.setGeometry(0, 0, 1024, 738);
    TMessageDialog form(&main);
    OperatorScope scope(GuiOperator());
    // Read before any message is opened, so the comparison at the end holds whatever font and
    // colour the style gives the memo.
    const QFont plainFont = form.MemoMessage->font();
    const QColor plainBase = form.MemoMessage->palette().color(QPalette::Base);

    MessageWindowSetup s;
    s.caption = StrWarning;
    s.memo = {"Zavři kryt"};
    s.okVisible = false;
    s.fontHeight = 20;
    s.bold = true;
    s.background = "red";
    OpenMessageWindow(s);
    ASSERT_TRUE(form.isVisible());
    EXPECT_TRUE(form.MemoMessage->isVisible());
    EXPECT_EQ(form.MemoMessage->toPlainText(), "Zavři kryt");
    EXPECT_EQ(form.MemoMessage->font().pixelSize(), 20);
    EXPECT_TRUE(form.MemoMessage->font().bold());
    EXPECT_EQ(form.MemoMessage->palette().color(QPalette::Base), QColor(Qt::red));
    CloseMessageWindow();

    // A fresh setup leaves the height, bold and background at their defaults. These must bring the
    // saved look back; reusing s would keep 20 pixels, bold and red.
    MessageWindowSetup plain;
    plain.memo = {"Probíhá událost PLC, čekejte"};
    OpenMessageWindow(plain);
    EXPECT_EQ(form.MemoMessage->font(), plainFont);
    EXPECT_EQ(form.MemoMessage->palette().color(QPalette::Base), plainBase);
    CloseMessageWindow();
}

}  // namespace
}  // namespace tolvex
