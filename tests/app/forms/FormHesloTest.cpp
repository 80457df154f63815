/*
 * Asks for a password twice on one form, once confirmed by Enter (6) and once by the button (1),
 * and checks the text each answer carries.
 */
#include "app/forms/FormHeslo.h"

#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "app/forms/QtOperator.h"

namespace tolvex {
namespace {

TEST(FormHesloForm, EnterIsSixOkIsOneAndTheTextStays) {
    test::FormTestState state;
    CreateFormHeslo(nullptr);
    EXPECT_EQ(FormHeslo->Edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(FormHeslo->BitBtnOK->focusPolicy(), Qt::NoFocus);

    // Opening must clear this, or the first answer would be "oldtajne".
    FormHeslo->Edit->setText("old");
    test::WhenModal([] {
        EXPECT_TRUE(FormHeslo->Edit->text().isEmpty());
        QTest::keyClicks(FormHeslo->Edit, "tajne");
        QTest::keyClick(FormHeslo->Edit, Qt::Key_Return);
    });
    Answer a = GuiOperator().Ask(Question{"TFormHeslo"});
    EXPECT_EQ(a.result, 6);
    EXPECT_EQ(a.text, "tajne");

    // The field is not cleared here by hand: an exact "x1" shows that the first entry is gone.
    test::WhenModal([] {
        QTest::keyClicks(FormHeslo->Edit, "x1");
        QTest::mouseClick(FormHeslo->BitBtnOK, Qt::LeftButton);
    });
    a = GuiOperator().Ask(Question{"TFormHeslo"});
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.text, "x1");
    delete FormHeslo;
    FormHeslo = nullptr;
}

}  // namespace
}  // namespace tolvex
