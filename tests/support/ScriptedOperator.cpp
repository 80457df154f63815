/*
 * Plays the operator from a first-in, first-out queue: Then appends answers, Ask hands them out in
 * that order, and the two filters read back the recorded questions and displays.
 */
#include "support/ScriptedOperator.h"

#include <gtest/gtest.h>

namespace tolvex::test {

ScriptedOperator& ScriptedOperator::Then(int result, std::string text, std::string expectDialog) {
    answers_.push_back({Answer{result, std::move(text)}, std::move(expectDialog)});
    return *this;
}

ScriptedOperator& ScriptedOperator::Then(Answer answer, std::string expectDialog) {
    answers_.push_back({std::move(answer), std::move(expectDialog)});
    return *this;
}

Answer ScriptedOperator::Ask(const Question& question) {
    questions.push_back(question);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question from " << question.dialog << ": " << question.text;
        // ADD_FAILURE does not end the test, so the code that asked still gets an answer and runs
        // on.
        return Answer{2, {}};
    }
    // Copied and taken off before onAsk runs, so a question raised inside the hook gets the
    // following answer, not this one again.
    Scripted next = answers_.front();
    answers_.pop_front();
    if (onAsk) onAsk(question);
    if (!next.dialog.empty()) {
        EXPECT_EQ(next.dialog, question.dialog) << "question: " << question.text;
    }
    return next.answer;
}

std::vector<std::string> ScriptedOperator::TextsOf(const std::string& dialog) const {
    std::vector<std::string> out;
    for (const auto& q : questions)
        if (q.dialog == dialog) out.push_back(q.text);
    return out;
}

std::vector<std::string> ScriptedOperator::TextsOn(Display what) const {
    std::vector<std::string> out;
    for (const auto& d : displayed)
        if (d.what == what) out.push_back(d.text);
    return out;
}

}  // namespace tolvex::test
