#include "comm/link/DroppedInput.h"

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "comm/link/Transports.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

int owedAnswers = 0;
int owedQueryAnswers = 0;
uint64_t lastOwedAt = 0;
// An answer later than this after the last time-out is taken as lost: a line
// the unit never received must not keep every later exchange in doubt.
constexpr uint64_t kOwedForMs = 10000;

void Owe(int& count) {
    ++count;
    lastOwedAt = GetTickCount64ms();
}

void ForgetWhenLongOwed() {
    if ((owedAnswers > 0 || owedQueryAnswers > 0) && GetTickCount64ms() - lastOwedAt > kOwedForMs)
        ForgetOwedAnswers();
}

// A unit's answer to a command: its status digit first. The hand wheel's
// reports and the repeat query's answers are not what a command still owes.
bool IsPlainAnswer(const std::string& line) {
    return !line.empty() && HexDigitValue(line[0]) >= 0 && !IsQueryAnswer(line);
}

}  // namespace

void NoteAnswerOwed() { Owe(owedAnswers); }
void NoteQueryAnswerOwed() { Owe(owedQueryAnswers); }

void NoteQueryAnswerRead() {
    ForgetWhenLongOwed();
    if (owedQueryAnswers == 0) owedAnswers = 0;
}

bool AnswersOwed() {
    ForgetWhenLongOwed();
    return owedAnswers > 0;
}

void ForgetOwedAnswers() {
    owedAnswers = 0;
    owedQueryAnswers = 0;
}

void LogDroppedInput(const std::string& received) {
    std::string line;
    auto flush = [&line] {
        if (!line.empty()) Log.AddComLog(" [MAIN] ; ===Dropped=== " + line);
        if (IsPlainAnswer(line) && owedAnswers > 0) --owedAnswers;
        if (IsQueryAnswer(line) && owedQueryAnswers > 0) --owedQueryAnswers;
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
