/*
 * Opens the retry dialog for real, once per way of answering it, and checks both what it shows and
 * which choice comes back. A callback is handed to WhenModal first, then AskOutRetry is called;
 * the callback reads the form's labels, timer and Ignore button while the question is open and
 * then gives the answer. What it read lands in locals, which are checked once AskOutRetry has
 * returned. The log is checked last.
 */
#include "gui/machine/OutRetryDialog.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "gui/kit/QtOperator.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "support/FormTest.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

// The dialog shows the heading and the cause, blinks while open, and
// answers by its buttons; closed by its window it repeats the event.
TEST(OutRetryDialogForm, ButtonsAndTheWindowsClose) {
    test::FormTestState state;
    TOutRetryDialog form;
    OperatorScope scope(GuiOperator());
    const struct {
        const char* name;
        bool ignoreOffered;
        std::function<void()> act;
        OutRetryChoice expected;
    } cases[] = {
        {"retry", true, [&] { QTest::mouseClick(form.SbtnOutRetry, Qt::LeftButton); }, OutRetryChoice::Retry},
        {"ignore", true, [&] { QTest::mouseClick(form.SbtnOutIgnore, Qt::LeftButton); }, OutRetryChoice::Ignore},
        {"end", false, [&] { QTest::mouseClick(form.SbtnoutEnd, Qt::LeftButton); }, OutRetryChoice::End},
        {"window", false, [&] { form.close(); }, OutRetryChoice::Retry},
        {"escape", false, [&] { QTest::keyClick(&form, Qt::Key_Escape); }, OutRetryChoice::Retry},
        // Return answers as the top button does.
        {"return", false, [&] { QTest::keyClick(&form, Qt::Key_Return); }, OutRetryChoice::Retry},
        {"enter", true, [&] { QTest::keyClick(&form, Qt::Key_Enter); }, OutRetryChoice::Retry},
    };
    // One form serves the whole table, so each opening has to set Ignore afresh: "return" has it
    // disabled, and "enter" right after it expects it enabled again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString heading, cause;
        // Blinking is expected true, so a callback that never ran fails the case even where Ignore
        // is expected disabled.
        bool blinking = false, ignoreEnabled = false;
        test::WhenModal([&] {
            heading = form.LbOutIntr->text();
            cause = form.LabOutIntrCause->text();
            blinking = form.TimLed->isActive();
            ignoreEnabled = form.SbtnOutIgnore->isEnabled();
            c.act();
        });
        EXPECT_EQ(AskOutRetry("Chyba PLC chlazení", "20) Chlazeni zap", c.ignoreOffered), c.expected);
        EXPECT_EQ(heading, QString::fromUtf8("Chyba PLC chlazení"));
        EXPECT_EQ(cause, "20) Chlazeni zap");
        EXPECT_TRUE(blinking);
        EXPECT_EQ(ignoreEnabled, c.ignoreOffered);
        // The form outlives the question, so its timer can still be read here, after the answer.
        EXPECT_FALSE(form.TimLed->isActive());
    }
    EXPECT_TRUE(test::Logged("Sys:OutRetryDg Close:Exit"));
    EXPECT_TRUE(test::Logged("Sys:OutRetryDg Close:Ignore"));
}

// Shift+I enables Ignore on an event that forbids it; the operator's Ignore
// then stands, and the log names the event.
TEST(OutRetryDialogForm, ShiftIAllowsIgnore) {
    test::FormTestState state;
    TOutRetryDialog form;
    OperatorScope scope(GuiOperator());
    // Both start opposite to what is expected, so neither check passes unless the callback ran.
    bool before = true, after = false;
    test::WhenModal([&] {
        before = form.SbtnOutIgnore->isEnabled();
        QTest::keyClick(&form, Qt::Key_I, Qt::ShiftModifier);
        after = form.SbtnOutIgnore->isEnabled();
        QTest::mouseClick(form.SbtnOutIgnore, Qt::LeftButton);
    });
    EXPECT_EQ(AskOutRetry("Chyba konce obrábění", "3) Konec", false), OutRetryChoice::Ignore);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_TRUE(test::Logged("Usr:OutRetryDg Ignore forced (3) Konec)"));
    EXPECT_TRUE(test::Logged("Sys:OutRetryDg Ignore enabled"));
}

}  // namespace
}  // namespace tolvex
