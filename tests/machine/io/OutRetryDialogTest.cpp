#include "machine/io/OutRetryDialog.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/Operator.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

struct RetryCase {
    const char* name;
    int answer;
    bool ignoreEnabled;
    OutRetryChoice expected;
};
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
        op.Then(c.answer, {}, OutRetryDialogName);
        EXPECT_EQ(AskOutRetry("Výstup", "Chyba", c.ignoreEnabled), c.expected);
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].buttons, c.ignoreEnabled ? 1 : 0);
        EXPECT_EQ(op.questions[0].items, std::vector<std::string>{"Výstup"});
    }
}

// A failed output event must never be ignored because no form was there to ask.
TEST(OutRetryDialog, WithoutAnOperatorTheAnswerIsEndEvenWhenIgnoreIsOffered) {
    Operator* previous = &Op();
    InstallOperator(nullptr);
    ForgetUnansweredDialogs();
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    EXPECT_EQ(AskOutRetry("Výstup", "Chyba", true), OutRetryChoice::End);
    EXPECT_EQ(AskOutRetry("Výstup", "Chyba", true), OutRetryChoice::End);
    InstallOperator(previous);
    int logged = 0;
    for (const std::string& line : Log.SysRing().InOrder()) logged += line.find("No form answers TOutRetryDialog, answer 0") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

}  // namespace
}  // namespace tolvex
