#pragma once
#include <string>

namespace tolvex {

// Answers the main link received and nobody took: one that came while
// another exchange's answer was awaited, one read by the late-answer drain,
// or what a write threw away before sending. Each line goes to the
// communication log as " [MAIN] ; ===Dropped=== " and the text, so that
// no answer disappears without a trace.
void LogDroppedInput(const std::string& received);

// Answers the main link still owes: commands whose answer did not come
// within their time-out. The units answer in order, so while one is owed,
// the next plain answer read may be that earlier command's. Each plain
// answer dropped (above) pays one; an answer to the repeat query, which the
// unit gives after every earlier one, settles them all, unless an earlier
// query's answer is owed too (it may be that one, come late; a dropped
// query answer pays one of those). A link opened or closed owes nothing, nor
// does one whose last time-out is long past.
void NoteAnswerOwed();
// A plain answer read while one was owed: taken for the earlier command's,
// so the line just written still owes its own.
void NoteAnswerReadWhileOwed();
void NoteQueryAnswerOwed();
void NoteQueryAnswerRead();
bool AnswersOwed();
void ForgetOwedAnswers();

// One direct send, as far as the owed answers are concerned. The query
// answers owed when it begins may still come, late, while it asks: until as
// many query answers as were owed have come, an answer to its queries may
// be an earlier one's and proves nothing about its command. One that is not
// (the unit gave it after every line written before the send) settles all
// that was owed from before the send.
void BeginOwedSend();
void NoteQuerySent();
void NoteCommandLineSent();
// The query answer read last may be one owed from before the send.
bool LastQueryAnswerMayBeStale();

}  // namespace tolvex
