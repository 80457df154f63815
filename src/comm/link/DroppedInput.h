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

// Echoes the repeat queries on the independent Z unit's own port still owe:
// one for each query written, paid by each echo read or thrown away. The
// unit answers in order, so while an earlier query's echo is owed, the echo
// a query reads may be that one, come late, naming the line the unit had
// then. The port opened or closed owes nothing, nor does one whose last
// query is long past: an echo that never comes (its query lost on the way)
// must not keep every later recovery in doubt.
void NoteOwnEchoOwed();
void NoteOwnEchoPaid();
int OwnEchoesOwed();
// Forgets the lines written lately (below) too.
void ForgetOwnEchoes();
// The lines written lately on the own port (not its repeat queries). An
// earlier query's echo, come late, may name an earlier line of the same text
// as the line now waiting: a step pressed twice, equal blocks, the same speed
// set again. It tells nothing of the line now waiting, which the unit may have
// answered busy or never had, or may have run after a busy answer to the
// earlier one.
void NoteOwnLineWritten(const std::string& command);
bool OwnLineWrittenLately(const std::string& command);

// One direct send, as far as the owed answers are concerned. The query
// answers owed when it begins may still come, late, while it asks: until as
// many query answers as were owed have come, an answer to its queries may
// be an earlier one's and proves nothing about its command. One that is not
// (the unit gave it after every line written before the send) settles all
// that was owed from before the send.
void BeginOwedSend();
void NoteQuerySent();
// A command line written (not a repeat query). The query answers owed now
// were given before the unit had it: like those owed when the send began,
// they prove nothing about it, nor about the command sent again after an
// echo of another.
void NoteCommandLineSent(const std::string& command);
// The query answer read last may be one owed from before the send or from
// before its last command line.
bool LastQueryAnswerMayBeStale();

// Two commands in a row often have the same text (equal moves, a jog step
// pressed twice, packets of the same length closing alike): a late echo of
// the first one, run, would pass the second for run, which the unit may
// have answered busy or never had. The query answer read last may be such
// an echo of `command`: stale, and a line of this text was written before
// the send (lately; a send the unit was busy for took none of its lines).
bool LastQueryAnswerMayEchoEarlier(const std::string& command);
// A repeat query's answer ("0,!0V100=0") reports the echoed command run.
bool EchoReportsRun(const std::string& queryAnswer);
// The send ended with the unit busy: none of its lines ran.
void NoteSendTookNothing();
// A line written outside a direct send (a packet's closing entry), and
// whether a line of this text was written lately.
void NoteLineWritten(const std::string& command);
bool LineWrittenLately(const std::string& command);

// The command line written last (not a repeat query); empty before any.
std::string LastLineWritten();

}  // namespace tolvex
