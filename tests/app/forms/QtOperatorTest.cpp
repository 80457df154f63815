#include "gui/kit/QtOperator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machine/moves/OutRetryDialogLogic.h"
#include "support/FormTest.h"

namespace tolvex {
namespace {

int LoggedCount(const std::string& line) {
    const auto lines = test::SysLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A question whose form is not there gets the safe answer its wrapper set;
// without a text it opens no box at all.
TEST(QtOperator, QuestionWithoutItsFormGetsTheSafeAnswerLoggedOnce) {
    test::FormTestState state;
    QtOperator op;
    Question q{OutRetryDialogName};
    q.buttons = 1;  // Ignore offered: it must still not be taken
    q.safeResult = static_cast<int>(OutRetryChoice::End);
    EXPECT_EQ(op.Ask(q).result, 0);
    EXPECT_EQ(op.Ask(q).result, 0);
    EXPECT_EQ(LoggedCount("Err:No form answers TOutRetryDialog, answer 0"), 1);
}

TEST(QtOperator, RegisteredFormAnswersAndShows) {
    test::FormTestState state;
    QtOperator op;
    std::vector<std::string> shown;
    op.RegisterAsk("TConfirmDialog", [](const Question&) { return Answer{6, {}}; });
    op.RegisterShow("LabFeed", [&](const std::string& text) { shown.push_back(text); });
    EXPECT_EQ(op.Ask(Question{"TConfirmDialog", "Přepsat?"}).result, 6);
    op.Show("LabFeed", "120");
    EXPECT_EQ(shown, std::vector<std::string>{"120"});
    EXPECT_TRUE(test::SysLines().empty());
}

TEST(QtOperator, DisplayNoFormShowsIsLoggedOncePerTarget) {
    test::FormTestState state;
    QtOperator op;
    op.Show("LabNoSuch", "1");
    op.Show("LabNoSuch", "2");
    op.Show("LabOther", "3");
    EXPECT_EQ(LoggedCount("Err:No form shows LabNoSuch"), 1);
    EXPECT_EQ(LoggedCount("Err:No form shows LabOther"), 1);
}

}  // namespace
}  // namespace tolvex
