/*
 * Runs the value dialog both shown directly and asked through GuiOperator, by clicks on its keypad
 * and by the keyboard. Glob.TouchPanel is set before the dialog is built, and with it go the
 * visible keypad and the height: 443 with the panel, 140 without. Result 1 is an accepted value
 * and 2 a cancelled one.
 */
#include "gui/dialogs/SetDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "gui/kit/QtOperator.h"
#include "support/FormTest.h"

namespace tolvex {
namespace {

TEST(SetDialogForm, KeypadClicksEditTheValue) {
    test::FormTestState state;
    Glob.TouchPanel = 1;
    TSetDialog dlg;
    dlg.EditSet->setText("12.5");
    dlg.show();
    EXPECT_EQ(dlg.height(), 443);
    EXPECT_TRUE(dlg.KeypadPanel->isVisible());
    EXPECT_EQ(dlg.findChild<QLabel*>("LabSignSwitch")->text(), "+/-");

    // The sign key works on the loaded value in place and does not start a new one.
    QTest::mouseClick(dlg.Key('-'), Qt::LeftButton);
    EXPECT_EQ(dlg.EditSet->text(), "-12.5");
    // The first digit replaces the whole value, sign included, and the next keys append: 7, then
    // 7., then 7.5.
    QTest::mouseClick(dlg.Key('7'), Qt::LeftButton);
    QTest::mouseClick(dlg.Key('.'), Qt::LeftButton);
    QTest::mouseClick(dlg.Key('5'), Qt::LeftButton);
    EXPECT_EQ(dlg.EditSet->text(), "7.5");
    QTest::mouseClick(dlg.SbtnOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(test::Logged("Usr:Ok (7.5)"));
    EXPECT_TRUE(test::Logged("Sys:SetDg Close"));
}

TEST(SetDialogForm, WithoutTouchPanelTypedValueIsTrimmedOnEnter) {
    test::FormTestState state;
    Glob.TouchPanel = 0;
    TSetDialog dlg;
    dlg.show();
    EXPECT_EQ(dlg.height(), 140);
    EXPECT_FALSE(dlg.KeypadPanel->isVisible());
    // The spaces are dropped from the edit itself on Return, so a reader of EditSet gets 4.
    dlg.EditSet->setText(" 4 ");
    QTest::keyClick(dlg.EditSet, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(dlg.EditSet->text(), "4");
}

TEST(SetDialogForm, AnswersTheSeamsQuestion) {
    test::FormTestState state;
    Glob.TouchPanel = 1;
    TSetDialog form(nullptr);
    test::WhenModal([&] {
        QTest::mouseClick(form.Key('3'), Qt::LeftButton);
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });
    Question q{"TSetDialog", "Posuv X"};
    q.value = "12.5";
    Answer a = GuiOperator().Ask(q);
    EXPECT_EQ(a.result, 1);
    // The 12.5 was loaded and logged on opening, but the key 3 replaced it.
    EXPECT_EQ(a.text, "3");
    EXPECT_EQ(form.windowTitle(), "Posuv X");
    EXPECT_TRUE(test::Logged("Sys:SetDg Open (12.5)"));

    test::WhenModal([&] { QTest::keyClick(form.EditSet, Qt::Key_Escape); });
    EXPECT_EQ(GuiOperator().Ask(q).result, 2);
    EXPECT_TRUE(test::Logged("Usr:Cancel"));
}

}  // namespace
}  // namespace tolvex
