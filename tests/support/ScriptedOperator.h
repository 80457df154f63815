#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/Operator.h"
#include "gui/kit/DisplayControls.h"

namespace tolvex::test {

// The operator of a test: answers each question from the queue the test set
// up and records every question and display. A question with no answer
// queued fails the test: the code asked something the test did not expect.
class ScriptedOperator final : public Operator {
public:
    struct Shown {
        std::string target;
        std::string text;
    };
    struct Displayed {
        Display what;
        std::string text;
        bool operator==(const Displayed&) const = default;
    };

    // Queues the answer to the next question (optionally checking which form asks).
    ScriptedOperator& Then(int result, std::string text = {}, std::string expectDialog = {});
    // The same with a whole answer (a form that gives back several fields).
    ScriptedOperator& Then(Answer answer, std::string expectDialog);

    Answer Ask(const Question& question) override;
    void ProcessMessages() override {
        ++processCount;
        if (onProcessMessages) onProcessMessages();
    }
    // Each display is kept twice: as what the core showed, and under the
    // object name of the control the forms show it on (ControlOf), so that a
    // test may assert against the screen's side.
    void Show(Display what, const std::string& text) override {
        displayed.push_back({what, text});
        shown.push_back({ControlOf(what), text});
    }

    // Every answer queued was used.
    bool Done() const { return answers_.empty(); }
    // The texts of every question a given form asked.
    std::vector<std::string> TextsOf(const std::string& dialog) const;

    std::vector<Question> questions;
    std::vector<Shown> shown;
    std::vector<Displayed> displayed;
    void ClearShown() {
        shown.clear();
        displayed.clear();
    }
    // The texts shown on one display, in order.
    std::vector<std::string> TextsOn(Display what) const;
    int processCount = 0;
    // What the window's handlers do when messages are let through (a timer's
    // poll, a key that sets a request flag).
    std::function<void()> onProcessMessages;
    // What the operator does while a question waits for the queued answer
    // (a button pressed on the machine before OK).
    std::function<void(const Question&)> onAsk;

private:
    struct Scripted {
        Answer answer;
        std::string dialog;
    };
    std::deque<Scripted> answers_;
};

}  // namespace tolvex::test
