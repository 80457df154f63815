#include "comm/link/DroppedInput.h"

#include <algorithm>
#include <deque>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "comm/link/QueryAnswer.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

int owedAnswers = 0;
int owedQueryAnswers = 0;
uint64_t lastOwedAt = 0;
// An answer later than this after the last time-out is taken as lost: a line
// the unit never received must not keep every later exchange in doubt.
constexpr uint64_t kOwedForMs = 10000;

int ownEchoesOwed = 0;
uint64_t ownEchoOwedAt = 0;

// The direct send in progress.
int staleQueryAnswers = 0;    // query answers owed from before it or its last command line, not yet come
bool lastQueryStale = false;
int sendQueries = 0;          // its repeat queries so far
int sendLines = 0;            // its command lines written so far
int laterAnswersOwed = 0;     // of its command lines after the first, those whose own answer is not read

// Command lines written last, newest last: what a late query answer may echo
// (the line before its query, or one before that when lines were lost).
class RecentLines {
public:
    void Add(const std::string& command) {
        lines_.push_back(command);
        if (lines_.size() > kKept) lines_.pop_front();
    }
    // Whether `command` is among them, the newest `skipped` left out.
    bool Has(const std::string& command, int skipped = 0) const {
        const auto end = lines_.end() - static_cast<long>(Newest(skipped));
        return std::find(lines_.begin(), end, command) != end;
    }
    void DropNewest(int count) { lines_.erase(lines_.end() - static_cast<long>(Newest(count)), lines_.end()); }
    std::string Last() const { return lines_.empty() ? std::string() : lines_.back(); }
    void Clear() { lines_.clear(); }

private:
    static constexpr size_t kKept = 32;
    size_t Newest(int count) const { return std::min<size_t>(static_cast<size_t>(std::max(count, 0)), lines_.size()); }
    std::deque<std::string> lines_;
};

RecentLines linesWritten;      // on the main link
RecentLines ownLinesWritten;   // on the independent Z unit's own port

void Owe(int& count) {
    ++count;
    lastOwedAt = GetTickCount64ms();
}

void ForgetWhenLongOwed() {
    if ((owedAnswers > 0 || owedQueryAnswers > 0) && GetTickCount64ms() - lastOwedAt > kOwedForMs)
        ForgetOwedAnswers();
}

void QueryAnswerCame() {
    lastQueryStale = staleQueryAnswers > 0;
    if (lastQueryStale) --staleQueryAnswers;
}

// An answer to one of the send's queries: the unit gave it after every line
// written before the send. It may be any of the send's queries' answers, so
// those of the queries after it may still come, and so may the answers of
// the command's lines after the first, which the unit may have received
// after it gave this one; nothing else is owed.
void SettleOwedBeforeSend() {
    owedQueryAnswers = std::min(owedQueryAnswers, std::max(0, sendQueries - 1));
    owedAnswers = std::min(owedAnswers, laterAnswersOwed);
}

// A unit's answer to a command: its status digit first. The hand wheel's
// reports and the repeat query's answers are not what a command still owes.
bool IsPlainAnswer(const std::string& line) {
    return !line.empty() && HexDigitValue(line[0]) >= 0 && !IsQueryAnswer(line);
}

}  // namespace

void NoteAnswerOwed() {
    Owe(owedAnswers);
    if (sendLines > 1) ++laterAnswersOwed;
}

// The count of owed answers stays as it is (one paid, one owed). A query
// answer that proves only the first line was received must not settle it:
// that answer may be an earlier query's of the same send, come late.
void NoteAnswerReadWhileOwed() {
    if (sendLines > 1) ++laterAnswersOwed;
}

void NoteQueryAnswerOwed() { Owe(owedQueryAnswers); }

void NoteQueryAnswerRead() {
    ForgetWhenLongOwed();
    QueryAnswerCame();
    if (owedQueryAnswers == 0) owedAnswers = 0;
    if (!lastQueryStale) SettleOwedBeforeSend();
}

bool AnswersOwed() {
    ForgetWhenLongOwed();
    return owedAnswers > 0;
}

void ForgetOwedAnswers() {
    owedAnswers = 0;
    owedQueryAnswers = 0;
    staleQueryAnswers = 0;
}

void NoteOwnEchoOwed() {
    ownEchoesOwed = OwnEchoesOwed() + 1;
    ownEchoOwedAt = GetTickCount64ms();
}

void NoteOwnEchoPaid() { ownEchoesOwed = std::max(0, ownEchoesOwed - 1); }

int OwnEchoesOwed() {
    if (ownEchoesOwed > 0 && GetTickCount64ms() - ownEchoOwedAt > kOwedForMs) ownEchoesOwed = 0;
    return ownEchoesOwed;
}

void ForgetOwnEchoes() {
    ownEchoesOwed = 0;
    ownLinesWritten.Clear();
}

void NoteOwnLineWritten(const std::string& command) { ownLinesWritten.Add(command); }

bool OwnLineWrittenLately(const std::string& command) { return ownLinesWritten.Has(command); }

void BeginOwedSend() {
    ForgetWhenLongOwed();
    staleQueryAnswers = owedQueryAnswers;
    lastQueryStale = false;
    sendQueries = 0;
    sendLines = 0;
    laterAnswersOwed = 0;
}

void NoteQuerySent() { ++sendQueries; }
void NoteCommandLineSent(const std::string& command) {
    ++sendLines;
    staleQueryAnswers = owedQueryAnswers;
    NoteLineWritten(command);
}

void NoteLineWritten(const std::string& command) { linesWritten.Add(command); }

bool LineWrittenLately(const std::string& command) { return linesWritten.Has(command); }

std::string LastLineWritten() { return linesWritten.Last(); }

bool LastQueryAnswerMayBeStale() { return lastQueryStale; }

bool EchoReportsRun(const std::string& queryAnswer) {
    const size_t eq = queryAnswer.find('=');
    const int status = eq + 1 < queryAnswer.size() ? HexDigitValue(queryAnswer[eq + 1]) : -1;
    return status >= 0 && (status & ~8) == 0;
}

void NoteSendTookNothing() {
    linesWritten.DropNewest(sendLines);
    sendLines = 0;
}

bool LastQueryAnswerMayEchoEarlier(const std::string& command) {
    return lastQueryStale && linesWritten.Has(command, sendLines);
}

void LogDroppedInput(const std::string& received) {
    std::string line;
    auto flush = [&line] {
        if (!line.empty()) Log.AddComLog(" [MAIN] ; ===Dropped=== " + line);
        if (IsPlainAnswer(line) && owedAnswers > 0) --owedAnswers;
        if (IsQueryAnswer(line)) {
            if (owedQueryAnswers > 0) --owedQueryAnswers;
            if (staleQueryAnswers > 0) --staleQueryAnswers;
        }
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
