/*
 * Runs one table of key presses and clicks against the save-on-exit question, expecting 6 to save,
 * 2 not to save and 4 to keep running. Each act is handed to WhenModal before AskSaveOnExit
 * blocks. The one form serves all rows, so an answer left from an earlier row would show up in the
 * next.
 */
#include "gui/app/EndDialog.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "dialogs/SmallDialogs.h"
#include "gui/kit/QtOperator.h"

namespace tolvex {
namespace {

TEST(EndDialogForm, KeysAndButtonsAnswer) {
    test::FormTestState state;
    TEndDialog form(nullptr);
    OperatorScope scope(GuiOperator());
    struct Case {
        const char* name;
        std::function<void()> act;
        int expected;
    };
    const Case cases[] = {
        {"Enter keeps running", [&] { QTest::keyClick(&form, Qt::Key_Return); }, 4},
        {"Escape keeps running", [&] { QTest::keyClick(&form, Qt::Key_Escape); }, 4},
        {"a saves", [&] { QTest::keyClick(&form, 'a'); }, 6},
        {"Shift then A saves",
         [&] {
             // Shift arrives as a key press of its own. Taken as "other key" it would answer 4
             // before the A came, and the row expects 6.
             QTest::keyPress(&form, Qt::Key_Shift);
             QTest::keyClick(&form, Qt::Key_A, Qt::ShiftModifier);
         },
         6},
        {"n does not save", [&] { QTest::keyClick(&form, 'n'); }, 2},
        {"other key", [&] { QTest::keyClick(&form, 'x'); }, 4},
        {"Ano", [&] { QTest::mouseClick(form.SbtnOk, Qt::LeftButton); }, 6},
        {"Ne", [&] { QTest::mouseClick(form.SbtnCancel, Qt::LeftButton); }, 2},
        {"Zpět", [&] { QTest::mouseClick(form.SbtnReturn, Qt::LeftButton); }, 4},
    };
    for (const auto& c : cases) {
        test::WhenModal(c.act);
        EXPECT_EQ(AskSaveOnExit(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tolvex
