/*
 * Asks the form with two program lines as the question's items and checks that the memo shows them
 * one per line, in order, and that OK answers 6.
 */
#include "gui/dialogs/FormIgnore.h"

#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "gui/kit/QtOperator.h"

namespace tolvex {
namespace {

TEST(FormIgnoreForm, ListsTheLinesAndOkIsSix) {
    test::FormTestState state;
    TFormIgnore form(nullptr);
    test::WhenModal([&] {
        EXPECT_EQ(form.MemoIgnore->toPlainText(), "G99 X1\nM77");
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });
    Question q{"TFormIgnore"};
    q.items = {"G99 X1", "M77"};
    EXPECT_EQ(GuiOperator().Ask(q).result, 6);
    EXPECT_TRUE(test::Logged("Usr:Ok"));
}

}  // namespace
}  // namespace tolvex
