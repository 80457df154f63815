/*
 * Shows a list of lines in a modal box and checks the text, the answer and the log.
 */
#include "app/forms/FormIgnore.h"

#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "app/forms/QtOperator.h"

namespace tolvex {
namespace {

TEST(FormIgnoreForm, ListsTheLinesAndOkIsSix) {
    test::FormTestState state;
    CreateFormIgnore(nullptr);
    test::WhenModal([] {
        EXPECT_EQ(FormIgnore->MemoIgnore->toPlainText(), "G99 X1\nM77");
        QTest::mouseClick(FormIgnore->SbtnOk, Qt::LeftButton);
    });
    Question q{"TFormIgnore"};
    // The items appear one per line, in order, with no line break after the last.
    q.items = {"G99 X1", "M77"};
    EXPECT_EQ(GuiOperator().Ask(q).result, 6);
    EXPECT_TRUE(test::Logged("Usr:Ok"));
    delete FormIgnore;
    FormIgnore = nullptr;
}

}  // namespace
}  // namespace tolvex
