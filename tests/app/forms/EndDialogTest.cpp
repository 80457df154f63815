#include "app/forms/EndDialog.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "app/SmallDialogs.h"
#include "app/forms/QtOperator.h"

namespace tolvex {
namespace {

TEST(EndDialogForm, KeysAndButtonsAnswer) {
    test::FormTestState state;
    CreateEndDialog(nullptr);
    OperatorScope scope(GuiOperator());
    struct Case {
        const char* name;
        std::function<void()> act;
        int expected;
    };
    const Case cases[] = {
        {"Enter keeps running", [] { QTest::keyClick(EndDialog, Qt::Key_Return); }, 4},
        {"Escape keeps running", [] { QTest::keyClick(EndDialog, Qt::Key_Escape); }, 4},
        {"a saves", [] { QTest::keyClick(EndDialog, 'a'); }, 6},
        {"Shift then A saves",
         [] {
             QTest::keyPress(EndDialog, Qt::Key_Shift);
             QTest::keyClick(EndDialog, Qt::Key_A, Qt::ShiftModifier);
         },
         6},
        {"n does not save", [] { QTest::keyClick(EndDialog, 'n'); }, 2},
        {"other key", [] { QTest::keyClick(EndDialog, 'x'); }, 4},
        {"Ano", [] { QTest::mouseClick(EndDialog->SbtnOk, Qt::LeftButton); }, 6},
        {"Ne", [] { QTest::mouseClick(EndDialog->SbtnCancel, Qt::LeftButton); }, 2},
        {"Zpět", [] { QTest::mouseClick(EndDialog->SbtnReturn, Qt::LeftButton); }, 4},
    };
    for (const auto& c : cases) {
        test::WhenModal(c.act);
        EXPECT_EQ(AskSaveOnExit(), c.expected) << c.name;
    }
    delete EndDialog;
    EndDialog = nullptr;
}

}  // namespace
}  // namespace tolvex
