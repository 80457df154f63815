/*
 * Drives the tool-change retry dialog through its four ways out and checks the answer, the texts
 * and the log line of each. A pass first pushes lamps and numbers into the form, then queues a
 * callback and only then asks, because asking blocks until the callback has closed the window. One
 * form serves all four passes, so closing has to leave it ready to be asked again.
 */
#include "gui/tools/AtcRetryDialog.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "gui/kit/QtOperator.h"
#include "support/FormTest.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

// The dialog shows the lamps of the failed change and answers with the
// operator's choice; closed by its window it answers Retry.
TEST(AtcRetryDialogForm, AnswersTheChoice) {
    test::FormTestState state;
    TAtcRetryDialog form;
    OperatorScope scope(GuiOperator());
    const struct {
        const char* name;
        std::function<void()> act;
        uint8_t choice;
        const char* closeLine;
    } cases[] = {
        {"window", [&] { form.close(); }, AtcRetry, "Sys:AtcRetry Close:Retry"},
        {"exit", [&] { QTest::mouseClick(form.BitBtnAtcExit, Qt::LeftButton); }, AtcEndNoPlc,
         "Sys:AtcRetry Close:Exit (no PLC)"},
        {"end", [&] { QTest::mouseClick(form.BitBtnAtcEnd, Qt::LeftButton); }, AtcEndWithPlc,
         "Sys:AtcRetry Close:Exit (w PLC)"},
        {"retry", [&] { QTest::mouseClick(form.BitBtnAtcRetry, Qt::LeftButton); }, AtcRetry,
         "Sys:AtcRetry Close:Retry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The single LampError is what the load phase must show as CHYBA, and the last number, 5,
        // is the tool named in "Vyzvednutí T5".
        UpdateAtcRetryDialog({LampOk, LampOk, LampOk, LampError, LampNotDone, LampWaiting}, 3, 5);
        QString loadText, loadValue;
        test::WhenModal([&] {
            loadText = form.LabAtcLoadInfo->text();
            loadValue = form.PhaseValues[AtcPhLoad]->text();
            c.act();
        });
        EXPECT_EQ(AskAtcRetry(), c.choice);
        EXPECT_EQ(loadText, "Vyzvednutí T5");
        EXPECT_EQ(loadValue, "CHYBA");
        EXPECT_TRUE(test::Logged("Sys:Atc RetryDg Open"));
        EXPECT_TRUE(test::Logged(c.closeLine));
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.TimLed->isActive());
    }
}

}  // namespace
}  // namespace tolvex
