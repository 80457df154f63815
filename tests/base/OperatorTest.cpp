/*
 * Checks how questions to the user reach the installed operator, what comes back when none is
 * installed, and how a delay keeps messages processed while it waits. The operator is global
 * state: a scope object swaps it in and puts the former one back, so each test leaves it as found.
 * The scripted operator supplies prepared answers and records what was asked, and the delay tests
 * read time from a fake clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <stdexcept>
#include <string>

#include "dialogs/EntryDialogs.h"
#include "dialogs/IgnoredLines.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "dialogs/SmallDialogs.h"
#include "platform/Clock.h"
#include "support/FakeClock.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

TEST(Operator, ScriptedAnswersInOrderAndRecordsQuestions) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // The first answer names no dialog, while the second names the one it is meant for; the
    // questions below must come in this order.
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
    // The scripted operator no longer exists here, so a pointer still leading to it would dangle.
    EXPECT_EQ(&Op(), before);
}

// No operator installed, as in a headless run of the core.
class NoOperator {
public:
    NoOperator() { InstallOperator(nullptr); }
    ~NoOperator() { InstallOperator(previous_); }

private:
    // Initialised before the constructor body runs, so it holds the operator that was installed
    // before the body replaces it with null.
    Operator* previous_ = &Op();
};

// Searches for a substring, so the rest of a logged line doesn't matter, and sees only lines still
// held in the ring.
int LogLinesWith(const std::string& text) {
    const auto lines = Log.SysRing().InOrder();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

struct SafeCase {
    const char* dialog;
    std::function<int()> ask;  // the wrapper's result as a number
    int expected;
};

// Each wrapper's safe answer: the choice that changes nothing and goes no further.
TEST(Operator, QuestionsNoFormAnswersGetTheirSafeAnswerLoggedOncePerDialog) {
    const SafeCase cases[] = {
        {"TConfirmDialog", [] { return AskConfirm("Přepsat?") ? MrYes : MrNo; }, MrNo},
        {"TSetDialog", [] { return AskNumber("Posuv", "10").result; }, MrCancel},
        {"TSetTextDialog",
         [] {
             TextEntry e;
             e.text = "beze změny";
             const int r = AskText("Název", e);
             // A changed text turns the result into -1, so the row checks both the answer and that
             // the entry was left alone.
             return e.text == "beze změny" ? r : -1;
         },
         MrCancel},
        {"TFormHeslo", [] { return AskPassword().result; }, MrCancel},
        {"TEndDialog", [] { return AskSaveOnExit(); }, EndBack},
        {"TFormIgnore", [] { return ShowIgnoredLines(std::vector<std::string>{"G99"}); }, MrYes},
        {"TTolvMsgDialog",
         [] {
             ShowMsg("Smazat?", MkQuestion, MbYes | MbNo);
             return MsgResult;
         },
         MrNo},
    };
    NoOperator none;
    // Each dialog is logged only the first time, so dialogs noted by earlier tests must be
    // forgotten or their line would be absent here. Resizing the log through 0 is meant to leave
    // only this test's lines to count.
    ForgetUnansweredDialogs();
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    for (const SafeCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        EXPECT_EQ(c.ask(), c.expected);
        // The repeated question must get the same answer without adding a second log line.
        EXPECT_EQ(c.ask(), c.expected);
        // The comma closes the dialog's name, so a longer name with the same beginning isn't
        // counted.
        EXPECT_EQ(LogLinesWith(std::string("No form answers ") + c.dialog + ","), 1);
    }
}

// The choice depends on which buttons are offered: No wins even when Yes and Ok are there too, and
// Yes is given only when it stands alone.
TEST(Operator, MessageBoxSafeAnswerIsNoThenOkThenYes) {
    EXPECT_EQ(MsgSafeResult(MbYes | MbNo | MbOk), MrNo);
    EXPECT_EQ(MsgSafeResult(MbOk), MrOk);
    EXPECT_EQ(MsgSafeResult(MbYes | MbOk), MrOk);
    EXPECT_EQ(MsgSafeResult(MbYes), MrYes);
}

TEST(DelayWithMessages, ProcessesMessagesUntilTheTimeHasPassed) {
    test::FakeClock clock;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    uint64_t start = GetTickCount64ms();
    DelayWithMessages(20);
    // The comparison is strict: starting at tick 100, the delay would have to end at 121 or later.
    EXPECT_GT(GetTickCount64ms(), start + 20);
    EXPECT_GE(op.processCount, 20);
}

TEST(DelayWithMessages, ZeroStillMakesOnePass) {
    test::FakeClock clock;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    DelayWithMessages(0);
    // A lower bound, because the number of passes before the clock moves on isn't fixed.
    EXPECT_GE(op.processCount, 1);
}

// A negative delay is already over: one pass, no sleep, whatever the clock
// reads (near its start the target used to wrap to the far future).
TEST(DelayWithMessages, NegativeReturnsAfterOnePass) {
    // INT_MIN is included because it has no positive counterpart in an int, so negating it would
    // overflow.
    for (int ms : {-1, -5000, INT_MIN}) {
        // At clock 0, adding -1 in unsigned 64-bit arithmetic would give 18446744073709551615, a
        // target never reached.
        test::FakeClock clock(0);
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.onProcessMessages = [&op] {
            // Turns an endless wait into a failed test instead of a hanging run.
            if (op.processCount > 100) throw std::runtime_error("the delay did not end");
        };
        DelayWithMessages(ms);
        EXPECT_EQ(op.processCount, 1) << ms;
        EXPECT_EQ(clock.Now(), 0u) << ms;
    }
}

}  // namespace
}  // namespace tolvex
