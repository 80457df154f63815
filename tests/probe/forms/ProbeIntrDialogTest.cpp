/*
 * Checks the dialog shown when probing is interrupted: its answer for each way of leaving it, and
 * the blinking of its frame. The first test goes through AskProbeIntr with a scripted user, the
 * second calls the timer's handler directly and needs no event loop.
 */
#include "gui/probe/ProbeIntrDialog.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "gui/kit/QtOperator.h"
#include "dialogs/MessageBox.h"
#include "probe/ProbeDialogs.h"
#include "support/FormTest.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

// The dialog shows the cause and sends the probe back only on "Vrátit na
// start"; "Ukončit nehýbat" and the window's close button leave it.
TEST(ProbeIntrDialogForm, OnlyReturnSendsTheProbeBack) {
    test::FormTestState state;
    TProbeIntrDialog form;
    OperatorScope scope(GuiOperator());
    const struct {
        const char* name;
        std::function<void()> act;
        int answer;
        // Null where no button is clicked, so no click line is looked for.
        const char* clickLine;
    } cases[] = {
        {"return", [&] { QTest::mouseClick(form.BitBtnProbeReturn, Qt::LeftButton); }, MrYes, "Usr:Return to start"},
        {"end", [&] { QTest::mouseClick(form.BitBtnProbeEnd, Qt::LeftButton); }, MrNo, "Usr:End, do not move"},
        {"window", [&] { form.close(); }, MrNo, nullptr},
    };
    // The same form is opened for each case, so its LED timer must start at every opening and stop
    // at every close.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString cause;
        bool blinking = false;
        test::WhenModal([&] {
            cause = form.LabProbeIntrCause->text();
            blinking = form.TimLed->isActive();
            c.act();
        });
        // The argument 2 selects the cause, read in the script as "Kolize".
        EXPECT_EQ(AskProbeIntr(2), c.answer);
        EXPECT_EQ(cause, "Kolize");
        EXPECT_TRUE(blinking);
        EXPECT_FALSE(form.TimLed->isActive());
        EXPECT_TRUE(test::Logged("Sys:ProbeIntrDg Open"));
        EXPECT_TRUE(test::Logged("Sys:ProbeIntrDg Close"));
        if (c.clickLine) {
            EXPECT_TRUE(test::Logged(c.clickLine));
        }
    }
}

// Compares with the colour found at the start, so it holds whichever colour comes first: one tick
// must change it, a second must bring it back.
TEST(ProbeIntrDialogForm, FrameAlternatesRedAndMaroon) {
    test::FormTestState state;
    TProbeIntrDialog form;
    const bool first = form.FrameRed();
    form.TimLedTimer();
    EXPECT_NE(form.FrameRed(), first);
    form.TimLedTimer();
    EXPECT_EQ(form.FrameRed(), first);
}

}  // namespace
}  // namespace tolvex
