#pragma once
#include <string>
#include <vector>

#include "base/Operator.h"

namespace tolvex::test {

// Answers every question with OK (1) and keeps what was asked: the questions
// whole, and as "dialog: text" lines for golden summaries.
class AcceptingOperator final : public Operator {
public:
    Answer Ask(const Question& q) override {
        asked.push_back(q);
        texts.push_back(q.dialog + ": " + q.text);
        return {1, {}};
    }
    void ProcessMessages() override {}
    void Show(Display, const std::string&) override {}
    std::vector<Question> asked;
    std::vector<std::string> texts;
};

}  // namespace tolvex::test
