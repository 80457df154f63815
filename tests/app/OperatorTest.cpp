/*
 * Checks how an operator is installed and scripted, and how DelayWithMessages waits. An
 * OperatorScope makes its operator the one Op() returns for as long as the scope lives, and the
 * scripted one hands out its queued answers in order. The delay tests use that operator to count
 * message passes and a fake clock to tell the time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "app/Operator.h"
#include "platform/Clock.h"
#include "support/FakeClock.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

TEST(Operator, ScriptedAnswersInOrderAndRecordsQuestions) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(6).Then(1, "12.5", "TSetDialog");

    EXPECT_EQ(Op().Ask({"TTolvMsgDialog", "Pokračovat?"}).result, 6);
    Answer typed = Op().Ask({"TSetDialog", "Posuv"});
    EXPECT_EQ(typed.result, 1);
    EXPECT_EQ(typed.text, "12.5");
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{"Pokračovat?"});
}

TEST(Operator, ScopeRestoresThePreviousOperator) {
    Operator* before = &Op();
    {
        test::ScriptedOperator op;
        OperatorScope scope(op);
        EXPECT_EQ(&Op(), &op);
    }
    EXPECT_EQ(&Op(), before);
}

TEST(DelayWithMessages, ProcessesMessagesUntilTheTimeHasPassed) {
    test::FakeClock clock;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    uint64_t start = GetTickCount64ms();
    DelayWithMessages(20);
    // The delay ends only once the clock is past the target, not when it reaches it.
    EXPECT_GT(GetTickCount64ms(), start + 20);
    EXPECT_GE(op.processCount, 20);
}

TEST(DelayWithMessages, ZeroStillMakesOnePass) {
    test::FakeClock clock;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    DelayWithMessages(0);
    EXPECT_GE(op.processCount, 1);
}

// A negative delay is already over: one pass, no sleep, whatever the clock
// reads (near its start the target used to wrap to the far future).
TEST(DelayWithMessages, NegativeReturnsAfterOnePass) {
    for (int ms : {-1, -5000, INT_MIN}) {
        test::FakeClock clock(0);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        // Turns a delay that would not end into a failed test after 100 passes instead of a hang.
        op.onProcessMessages = [&op] {
            if (op.processCount > 100) throw std::runtime_error("the delay did not end");
        };
        DelayWithMessages(ms);
        EXPECT_EQ(op.processCount, 1) << ms;
        // The clock still reads 0, which shows that the single pass was not followed by a sleep.
        EXPECT_EQ(clock.Now(), 0u) << ms;
    }
}

}  // namespace
}  // namespace tolvex
