/*
 * Asks the password form two modal questions in a row and checks which key or button gives which
 * result, with the typed text carried in the answer.
 */
#include "gui/dialogs/FormHeslo.h"

#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "gui/kit/QtOperator.h"

namespace tolvex {
namespace {

TEST(FormHesloForm, EnterIsSixOkIsOneAndTheTextStays) {
    test::FormTestState state;
    TFormHeslo form(nullptr);
    EXPECT_EQ(form.Edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.BitBtnOK->focusPolicy(), Qt::NoFocus);

    // Planted before the form opens: the first check inside the modal run expects this text to be
    // gone.
    form.Edit->setText("old");
    test::WhenModal([&] {
        EXPECT_TRUE(form.Edit->text().isEmpty());
        QTest::keyClicks(form.Edit, "tajne");
        QTest::keyClick(form.Edit, Qt::Key_Return);
    });
    Answer a = GuiOperator().Ask(Question{"TFormHeslo"});
    EXPECT_EQ(a.result, 6);
    EXPECT_EQ(a.text, "tajne");

    // The same form is asked again. The answer is x1 alone, so nothing of tajne carries over.
    test::WhenModal([&] {
        QTest::keyClicks(form.Edit, "x1");
        QTest::mouseClick(form.BitBtnOK, Qt::LeftButton);
    });
    a = GuiOperator().Ask(Question{"TFormHeslo"});
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.text, "x1");
}

}  // namespace
}  // namespace tolvex
