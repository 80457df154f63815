/*
 * Opens the interrupt window through AskInterruptDialog and answers it from a WhenModal callback,
 * as the handler's caller would see it. The view is filled in IntrDialogView before the call, the
 * highlighted button is shared through IntrHighlighted, and the answer is read from
 * IntrDialogChoice afterwards. A second test loads the button pictures of a real style folder and
 * looks for load errors in the log.
 */
#include "gui/mainwindow/YarvilIntrDialog.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <functional>
#include <vector>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "lang/ColourSet.h"
#include "support/LogLines.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/PlcSeam.h"
#include "support/FormTest.h"
#include "mainwindow/interrupt/IntrDialogActions.h"

namespace tolvex {
namespace {

// The interrupt handler's question answered by the form: by a button, by the
// keyboard, or by closing the window, which parks.
TEST(YarvilIntrDialogForm, ButtonsKeysAndTheWindowAnswerTheHandler) {
    test::FormTestState state;
    TYarvilIntrDialog form;
    OperatorScope scope(GuiOperator());
    std::vector<int> events;
    // Records each event and reports success, so a clicked button can close the window. The lambda
    // refers to the local list, which is why the runner is removed before the test ends.
    InstallPlcEventRunner([&events](int e) {
        events.push_back(e);
        return true;
    });
    const struct {
        const char* name;
        std::function<void()> act;
        uint8_t expected;
        std::vector<int> events;
    } cases[] = {
        {"continue", [&] { QTest::mouseClick(form.Buttons[IntrBtnCont - 1], Qt::LeftButton); }, IntrContinue, {170}},
        {"window", [&] { form.close(); }, IntrPark, {}},
        {"escape", [&] { QTest::keyClick(&form, Qt::Key_Escape); }, IntrPark, {}},
        // NewGlobZ is not offered: Enter on it does nothing.
        {"enter on a button not offered",
         [&] {
             IntrHighlighted = IntrBtnNewGlobZ;
             QTest::keyClick(&form, Qt::Key_Return);
             // Enter leaves the window open here, so the case has to close it. The Park answer and
             // the empty event list show that Enter chose nothing.
             form.close();
         },
         IntrPark,
         {}},
        {"down and enter",
         [&] {
             IntrHighlighted = IntrBtnPark;
             QTest::keyClick(&form, Qt::Key_Down);  // Reference
             QTest::keyClick(&form, Qt::Key_Return);
         },
         IntrReference,
         {169}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // A fresh view for each case keeps the settings of the one before from leaking in.
        // NewGlobZ is left at its default, which the form shows as disabled.
        IntrDialogView = TIntrDialogView{};
        IntrDialogView.caption = "Přerušení  (1. úroveň)";
        IntrDialogView.cause = "Příčina: Software";
        IntrDialogView.contEnabled = true;
        // Both flags start at the opposite of what is expected, so a callback that never ran would
        // fail the test.
        bool newGlobZEnabled = true, shownOpen = false;
        QString title;
        test::WhenModal([&] {
            newGlobZEnabled = form.Buttons[IntrBtnNewGlobZ - 1]->isEnabled();
            shownOpen = IntrSwitchTimerOn;
            title = form.windowTitle();
            c.act();
        });
        AskInterruptDialog();
        EXPECT_EQ(IntrDialogChoice, c.expected);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(newGlobZEnabled);
        EXPECT_TRUE(shownOpen);
        EXPECT_EQ(title, QString::fromUtf8("Přerušení  (1. úroveň)"));
        EXPECT_FALSE(form.TimSwitchIntr->isActive());
    }
    EXPECT_TRUE(test::Logged("Sys:IntrDg Open"));
    InstallPlcEventRunner(nullptr);
}

// The buttons show the shipped style's pictures, the highlighted one its
// pressed picture, as the style folder names it.
TEST(YarvilIntrDialogForm, TheButtonsShowTheShippedStylesPictures) {
    test::FormTestState state;
    // Without the environment variable the style is looked for in a data folder relative to the
    // working directory.
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    Glob.ProgDir = std::string(data ? data : "data") + "/";
    Glob.GuiStyle = "dezazaverazir";
    SetCsValue(Glob.ColourSet, CsField::BtnImg, 1);
    TYarvilIntrDialog form;
    OperatorScope scope(GuiOperator());
    IntrDialogView = TIntrDialogView{};
    IntrDialogView.contEnabled = true;
    IntrHighlighted = IntrBtnCont;
    test::WhenModal([&] {
        // Moving the highlight makes the buttons change between their normal and pressed pictures
        // before the window closes.
        QTest::keyClick(&form, Qt::Key_Down);
        form.close();
    });
    AskInterruptDialog();
    EXPECT_TRUE(test::Logged("Sys:IntrDg Open"));
    // The streamed text is evaluated only when the expectation fails, so taking the first line is
    // not attempted on an empty list.
    EXPECT_FALSE(test::LoggedWith("Err:Img btn not found")) << test::SysLinesWith("Err:Img btn not found")[0];
}

}  // namespace
}  // namespace tolvex
