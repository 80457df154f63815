/*
 * Takes the shared message window through two lives: one ended by the operator's click, one ended
 * by the calling code. The same setup record feeds both, changed in between, so the second opening
 * also shows that an already used form takes new settings. CreateMessageDialog has to run first,
 * because the later calls and checks work on the global MessageDialog.
 */
#include "app/forms/MessageDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "app/forms/QtOperator.h"

namespace tolvex {
namespace {

TEST(MessageDialogForm, OpensFromTheSeamShowsProgressAndOkDismisses) {
    test::FormTestState state;
    QWidget main;
    main.setGeometry(0, 0, 1024, 738);
    CreateMessageDialog(&main);
    OperatorScope scope(GuiOperator());

    MessageWindowSetup s;
    s.caption = StrWarning;
    s.memo = {"Probíhá událost PLC, čekejte"};
    s.progressVisible = true;
    OpenMessageWindow(s);
    ASSERT_TRUE(MessageDialog->isVisible());
    EXPECT_FALSE(MessageDialog->isModal());
    EXPECT_EQ(MessageDialog->windowTitle(), "Varování");
    EXPECT_EQ(MessageDialog->MemoMessage->toPlainText(), "Probíhá událost PLC, čekejte");
    EXPECT_TRUE(MessageDialog->PrBarLoad->isVisible());
    // Centred over the main form in whole pixels: x is 832 / 2 = 416, y is 591 / 2 = 295 with the
    // half dropped.
    EXPECT_EQ(MessageDialog->pos(), QPoint((1024 - 192) / 2, (738 - 147) / 2));
    MessageWindowProgress(40);
    EXPECT_EQ(MessageDialog->PrBarLoad->value(), 40);

    QTest::mouseClick(MessageDialog->SbtnCancel, Qt::LeftButton);
    EXPECT_FALSE(MessageDialog->isVisible());
    EXPECT_EQ(MessageDialogOpen, 0);
    EXPECT_TRUE(test::Logged("Usr:Cancel"));

    // An operation that ends first closes the window itself.
    s.okVisible = false;
    OpenMessageWindow(s);
    EXPECT_FALSE(MessageDialog->SbtnCancel->isVisible());
    EXPECT_EQ(MessageDialogOpen, 1);
    CloseMessageWindow();
    EXPECT_FALSE(MessageDialog->isVisible());
    // The form goes before its parent leaves scope, and the null keeps the global from dangling.
    delete MessageDialog;
    MessageDialog = nullptr;
}

}  // namespace
}  // namespace tolvex
