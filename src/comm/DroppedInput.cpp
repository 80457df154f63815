#include "comm/DroppedInput.h"

#include "app/BitHelpers.h"
#include "app/Log.h"
#include "comm/Transports.h"

namespace tolvex {
namespace {

int owedAnswers = 0;

// A unit's answer to a command: its status digit first. The hand wheel's
// reports and the repeat query's answers are not what a command still owes.
bool IsPlainAnswer(const std::string& line) {
    return !line.empty() && HexDigitValue(line[0]) >= 0 && !IsQueryAnswer(line);
}

}  // namespace

void NoteAnswerOwed() { ++owedAnswers; }
bool AnswersOwed() { return owedAnswers > 0; }
void ForgetOwedAnswers() { owedAnswers = 0; }

void LogDroppedInput(const std::string& received) {
    std::string line;
    auto flush = [&line] {
        if (!line.empty()) Log.AddComLog(" [MAIN] ; ===Dropped=== " + line);
        if (IsPlainAnswer(line) && owedAnswers > 0) --owedAnswers;
        line.clear();
    };
    for (char c : received) {
        if (c == '\r') flush();
        // A log entry is one line: a leading LF of an answer has no place in it.
        else if (c != '\n') line += c;
    }
    flush();
}

}  // namespace tolvex
