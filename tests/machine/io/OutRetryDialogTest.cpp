/*
 * Runs the retry question for a failed output at two levels. AskOutRetry is asked with a scripted
 * operator in place of the form, which checks how a raw answer number becomes an OutRetryChoice.
 * The form's own handlers for keys, show, clicks and close are called directly and judged by
 * OutRetryResult and the lines they log. The installed operator, the system log and OutRetryResult
 * are global, so the tests that depend on them set them up first.
 */
#include "machine/moves/OutRetryDialogLogic.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

struct RetryCase {
    const char* name;
    int answer;
    bool ignoreEnabled;
    OutRetryChoice expected;
};
// Answer 1 means Ignore only while Ignore is offered, otherwise it falls to End; 7 matches no
// button and ends as well.
const RetryCase kCases[] = {
    {"retry", 2, true, OutRetryChoice::Retry},
    {"ignore offered", 1, true, OutRetryChoice::Ignore},
    {"ignore not offered", 1, false, OutRetryChoice::End},
    {"end", 0, true, OutRetryChoice::End},
    {"closed by the window", 7, true, OutRetryChoice::End},
};

TEST(OutRetryDialog, AnswersTheDialogDoesNotOfferCountAsEnd) {
    for (const RetryCase& c : kCases) {
        SCOPED_TRACE(c.name);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        // The answer has to be queued before AskOutRetry runs, since the question is answered
        // during that call.
        op.Then(c.answer, {}, OutRetryDialogName);
        EXPECT_EQ(AskOutRetry("Výstup", "Chyba", c.ignoreEnabled), c.expected);
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].buttons, c.ignoreEnabled ? 1 : 0);
        EXPECT_EQ(op.questions[0].items, std::vector<std::string>{"Výstup"});
    }
}

// A failed output event must never be ignored because no form was there to ask.
TEST(OutRetryDialog, WithoutAnOperatorTheAnswerIsEndEvenWhenIgnoreIsOffered) {
    // Kept so the operator can be put back; the checks in between are EXPECTs, which go on after a
    // failure and so still reach the restore.
    Operator* previous = &Op();
    InstallOperator(nullptr);
    ForgetUnansweredDialogs();
    // Shrinking to 0 before growing to 100 starts the log empty, so lines of earlier tests are not
    // counted.
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    EXPECT_EQ(AskOutRetry("Výstup", "Chyba", true), OutRetryChoice::End);
    EXPECT_EQ(AskOutRetry("Výstup", "Chyba", true), OutRetryChoice::End);
    InstallOperator(previous);
    int logged = 0;
    // Each matching line adds 1; two questions must leave a single line, as a repeat is not
    // reported again.
    for (const std::string& line : Log.SysRing().InOrder()) logged += line.find("No form answers TOutRetryDialog, answer 0") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

// The operator may allow Ignore himself (Shift+I) on an event that forbids
// it; the form says so with its answer, and then his Ignore counts.
TEST(OutRetryDialog, IgnoreTheOperatorAllowedCounts) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // The same answer 1 without this flag gives End when Ignore is not offered.
    op.Then(1, OutRetryIgnoreForced, OutRetryDialogName);
    EXPECT_EQ(AskOutRetry("Výstup", "Chyba", false), OutRetryChoice::Ignore);
}

// Shift+I toggles the ignore button; every key logs its state, and
// allowing Ignore that the event forbids names the event.
TEST(OutRetryDialog, ShiftIToggleIsLoggedOnEveryKey) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    // The returned state is passed into the next call, so the presses act as one sequence on the
    // form.
    bool enabled = OutRetryKeyDown('X', true, false, false, "12) Chlazeni");
    EXPECT_FALSE(enabled);
    enabled = OutRetryKeyDown('I', false, enabled, false, "12) Chlazeni");
    EXPECT_FALSE(enabled) << "I without Shift";
    enabled = OutRetryKeyDown('I', true, enabled, false, "12) Chlazeni");
    EXPECT_TRUE(enabled);
    enabled = OutRetryKeyDown('I', true, enabled, false, "12) Chlazeni");
    EXPECT_FALSE(enabled);
    // Four keys give five lines, because the third press logs the forced line ahead of its state.
    const std::vector<std::string> expected = {
        "Sys:OutRetryDg Ignore disabled", "Sys:OutRetryDg Ignore disabled",
        "Usr:OutRetryDg Ignore forced (12) Chlazeni)", "Sys:OutRetryDg Ignore enabled",
        "Sys:OutRetryDg Ignore disabled"};
    EXPECT_EQ(test::SysLines(), expected);
    // An event that offers Ignore: no forced line.
    Log.SysRing().Clear();
    OutRetryKeyDown('I', true, false, true, "3) Konec");
    EXPECT_EQ(test::SysLines(), std::vector<std::string>{"Sys:OutRetryDg Ignore enabled"});
}

// Opening sets Retry, so a close by the window repeats the event; each
// button sets its result and the close logs it.
TEST(OutRetryDialog, ResultAndItsLogLines) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    const struct {
        void (*click)();
        OutRetryChoice result;
        const char* clickLine;
        const char* closeLine;
    } cases[] = {
        {nullptr, OutRetryChoice::Retry, nullptr, "Sys:OutRetryDg Close:Retry"},
        {OutRetryRetryClick, OutRetryChoice::Retry, "Usr:Retry", "Sys:OutRetryDg Close:Retry"},
        {OutRetryIgnoreClick, OutRetryChoice::Ignore, "Usr:Ignore", "Sys:OutRetryDg Close:Ignore"},
        {OutRetryEndClick, OutRetryChoice::End, "Usr:End", "Sys:OutRetryDg Close:Exit"},
    };
    for (const auto& c : cases) {
        Log.SysRing().Clear();
        // Preset to End so that Retry in the case without a click can only come from
        // OutRetryFormShow.
        OutRetryResult = OutRetryChoice::End;
        OutRetryFormShow();
        if (c.click) c.click();
        OutRetryFormClose();
        EXPECT_EQ(OutRetryResult, c.result);
        std::vector<std::string> expected = {"Sys:OutRetryDg Open"};
        if (c.clickLine) expected.push_back(c.clickLine);
        expected.push_back(c.closeLine);
        EXPECT_EQ(test::SysLines(), expected);
    }
}

TEST(OutRetryDialog, OpensTopRightOfTheMainWindowOrCentredDuringTheStartUp) {
    // Left, top, width, height: the right edge is 100 + 1000 = 1100, so a form 300 wide with a
    // margin of 15 starts at 785.
    const OutRetryRect main{100, 50, 1000, 700};
    const struct {
        const char* name;
        bool started;
        uint8_t gui;
        // Halves are integer divisions: start-up gives 640 - 150 = 490 and 512 - 125 = 387.
        int left, top;
    } cases[] = {
        {"start-up: centred on the screen", false, 0, 1280 / 2 - 300 / 2, 1024 / 2 - 251 / 2},
        {"main window", true, 0, 100 + 1000 - 300 - 15, 50},
        {"operator screen: left of the milling panel", true, 1, 100 + 1000 - 300 - 250 - 5, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // OutRetryPosition takes the screen type from this global, not from an argument, so it is
        // set before the call.
        Glob.GUItype = c.gui;
        const OutRetryRect r = OutRetryPosition(c.started, main, 300, 251, 250, 1280, 1024);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
    }
}

}  // namespace
}  // namespace tolvex
