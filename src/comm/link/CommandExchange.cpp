#include "comm/link/CommandExchange.h"

#include <algorithm>
#include <string_view>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/Checksum.h"
#include "comm/link/ComResult.h"
#include "comm/link/ComSlots.h"
#include "comm/link/ComStats.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkState.h"
#include "comm/link/PacketState.h"
#include "comm/link/QueryAnswer.h"
#include "comm/link/Transports.h"
#include "config/Glob.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

char Address(const std::string& command) { return command.empty() ? '\0' : command[0]; }
char Letter(const std::string& command) { return command.size() > 1 ? command[1] : '\0'; }

// The channel's own interpolator address.


// Ip1 talks to every unit on the main link; Ip2 and Ip3 only to their own.
bool SumsLine(int ip, char u) {
    if (ip != 1) return Glob.CheckSum && u == ChannelAddress(ip);
    return UnitTakesChecksums(u);
}

// The units whose answers carry the interrupt bit.
bool MainUnitOf(int ip, char u) { return ip == 1 ? u == Glob.IpAdr || u == Glob.CntAdr : u == ChannelAddress(ip); }

int TimeoutFor(char letter) {
    switch (letter) {
        case 'H': return Glob.TimeoutHalt;
        case 'P': return Glob.TimeoutPosition;
        case 'X': return Glob.TimeoutExchange;
        default: return Glob.TimeoutCmd;
    }
}

std::string ExchangeLogLine(int ip, const std::string& line) {
    // Every exchange logs one: built in one buffer.
    std::string text;
    text.reserve(line.size() + LastAnswer.size() + 20);
    text += ip == 2 ? " [MAIN] Ip2" : " [MAIN] ";
    text += line;
    if (ip == 1) {
        text += " (Ind=";
        text += ByteToHex(CmdIndex);
        text += ')';
    } else {
        text += ' ';
    }
    text += LastAnswer;
    return text;
}

const char* ErrorMarker(int ip) {
    switch (ip) {
        case 1: return " [MAIN] ; ===Error=== ";
        case 2: return " [MAIN] ; ===Error Ip2=== ";
        default: return " [MAIN] ; ===Error Ip3=== ";
    }
}

const char kRepaired[] = " [MAIN] ; ===Opraveno=== ";

// What the repeat query brought back about one command.
struct QueryEcho {
    bool hasEq = false;      // the answer has its "="
    bool sameCommand = false;  // answered, and the echo is exactly the command
    bool otherCommand = false;  // answered, and the echo is another command
    // Answered with exactly the command, but the answer may be an earlier
    // query's, come late: it may echo an earlier command of the same text.
    bool staleSame = false;
};

QueryEcho ReadEcho(uint8_t r, const std::string& command) {
    QueryEcho e;
    const size_t eq = LastAnswer.find('=');
    e.hasEq = eq != std::string::npos;
    const std::string echo = e.hasEq && eq > 3 ? LastAnswer.substr(3, eq - 3) : std::string();
    // Equal moves, a status read again: two commands in a row often have the
    // same text, and a late echo of the first must not pass for the second.
    const bool same = e.hasEq && r == 0 && echo == command;
    // Only an echo that reports the command run can pass a lost one for run;
    // a position read has no effect, and an old one is read again anyway.
    e.staleSame = same && Letter(command) != 'P' && EchoReportsRun(LastAnswer) &&
                  LastQueryAnswerMayEchoEarlier(command);
    e.sameCommand = same && !e.staleSame;
    e.otherCommand = e.hasEq && r == 0 && echo != command;
    return e;
}

// After an echo of the command itself: LastAnswer becomes the answer the
// unit gave it, and its status digit is returned (-1 when unreadable).
int TakeRetrievedAnswer() {
    LastAnswer.erase(0, LastAnswer.find('=') + 1);
    return LastAnswer.empty() ? -1 : HexDigitValue(LastAnswer[0]);
}

uint8_t Transact(int ip, const std::string& command, const std::string& sendCommand);

// An answer to the repeat query that may be an earlier query's, come late,
// tells nothing about this command: once the late answers have all come,
// the unit is asked again. `q` is the query's result.
uint8_t AskPastLateEchoes(int ip, const std::string& command, const std::string& sendCommand, uint8_t q) {
    const QueryEcho echo = ReadEcho(q, command);
    if (!echo.staleSame && !(echo.hasEq && q == 0 && LastQueryAnswerMayBeStale())) return q;
    WaitForQuietLink();
    return Transact(ip, std::string(1, Address(command)) + ">", sendCommand);
}

// The line read may be the late answer of an earlier command: the unit's own
// record of its last exchange tells which command it answered, and how.
// LastAnswer becomes that answer; false when the record is not of this command.
bool TakeRepeatedAnswer(int ip, const std::string& command, const std::string& sendCommand) {
    uint8_t q = Transact(ip, std::string(1, Address(command)) + ">", sendCommand);
    q = AskPastLateEchoes(ip, command, sendCommand, q);
    if (!ReadEcho(q, command).sameCommand) return false;
    TakeRetrievedAnswer();
    return true;
}

uint8_t Transact(int ip, const std::string& command, const std::string& sendCommand) {
    const TGlob& g = Glob;
    const char u = Address(command);
    const char letter = Letter(command);
    uint8_t result = 0;
    // The last checksum computed: the line's, or the answer's once it was checked.
    uint8_t sum = 0;

    // Made in one buffer, the end of line the write adds included (it is
    // not part of the logged line).
    std::string line;
    line.reserve(command.size() + 5);
    line += '!';
    line += command;
    if (SumsLine(ip, u)) {
        line += ',';
        sum = LineChecksum(line);
        line += ByteToHex(sum);
    }
    line += '\r';
    ComWriteRaw(line);
    line.pop_back();
    if (letter == '>') NoteQuerySent();
    else NoteCommandLineSent(command);
    // The write dropped what was waiting; an answer owed still may be the one read now.
    const bool doubtful = letter != '>' && AnswersOwed();
    // A position read needs a moment before the unit has its answer ready.
    if (letter == 'P') SleepPositiveMs(g.PositionSleep);
    LastAnswer.clear();
    const bool answered = ComReadAnswer(TimeoutFor(letter), letter == '>', LastAnswer);
    if (!answered || LastAnswer.empty()) result = ComNoAnswer;
    if (!answered && letter == '>') NoteQueryAnswerOwed();
    else if (!answered) NoteAnswerOwed();
    else if (letter == '>' && IsQueryAnswer(LastAnswer)) NoteQueryAnswerRead();
    else if (doubtful) NoteAnswerReadWhileOwed();
    if (ip == 1 && LastAnswer.find('\n') != std::string::npos) LastAnswer.erase(0, 1);
    Log.AddComLog(ExchangeLogLine(ip, line));

    if (result != ComNoAnswer) {
        int status = LastAnswer.empty() ? -1 : HexDigitValue(LastAnswer[0]);
        if (status < 0) result = ComUnreadable;
        // A unit the line is summed for is one the connect switched to
        // checksum mode: its answer carries a checksum too (a DIO unit's
        // input byte would not read with it left on).
        if (result == 0 && SumsLine(ip, u) && !StripAnswerChecksum(LastAnswer, sum)) result = ComBadChecksum;
        // A damaged line is a fault whoever's answer it was; a sound one,
        // while an earlier answer is owed, is taken from the unit's own
        // record, which carries neither checksum nor a current interrupt bit.
        const bool repeated = result == 0 && doubtful;
        if (repeated) {
            if (!TakeRepeatedAnswer(ip, command, sendCommand)) result = ComNoAnswer;
            status = LastAnswer.empty() ? -1 : HexDigitValue(LastAnswer[0]);
            if (result == 0 && status < 0) result = ComUnreadable;
        }
        if (result == 0) {
            if (MainUnitOf(ip, u) && repeated) RaiseFromRetrieved(ChannelInterruptFlag(ip), status);
            else if (MainUnitOf(ip, u)) ChannelInterruptFlag(ip) = (status & 8) != 0;
            result = static_cast<uint8_t>(status & ~8);
            if (ip == 1 && result == 0 && (u == g.IpAdr || u == g.FrekvAdr) && letter != '@' && letter != '>')
                ++CmdIndex;
        }
    }

    if (result > 1 && (ip != 1 || LogComErrors)) {
        Log.AddComLog(ErrorMarker(ip));
        ComStats.ErrCnt += 1;
        WriteExchangeErrorLog(ip, sendCommand, LastAnswer, result, sum);
        // An answer that comes after the time-out must not be taken for the
        // answer of the next command.
        SleepMs(10);
        std::string late;
        if (ComReadLine(200, late)) LogDroppedInput(late);
        SleepMs(10);
    }
    return result;
}

using TransactFn = uint8_t (*)(const std::string&, const std::string&);

TransactFn TransactOf(int ip) { return ip == 1 ? TransactIp1 : ip == 2 ? TransactIp2 : TransactIp3; }

// The code a final failure reports: never the 0 of an answered query, so a
// unit's refusal cannot pass for success.
uint8_t FailureCode(int retrieved, uint8_t lastExchange, uint8_t lastCommandResult) {
    if (retrieved >= 0 && (retrieved & ~8) >= 2) return static_cast<uint8_t>(retrieved & ~8);
    if (lastExchange >= 2) return lastExchange;
    return lastCommandResult;
}

// The unit ran the command (0) or was busy (1), bit 3 its interrupt flag.
bool RanOrBusy(int retrieved) { return retrieved == 0 || retrieved == 1 || retrieved == 8 || retrieved == 9; }

// A retrieved status; only the channel's own unit carries its interrupt flag.
uint8_t Retrieved(int ip, char u, int retrieved) {
    if (u == ChannelAddress(ip)) RaiseFromRetrieved(ChannelInterruptFlag(ip), retrieved);
    return static_cast<uint8_t>(retrieved & ~8);
}

uint8_t Repaired(int ip, char u, int retrieved) {
    Log.AddComLog(kRepaired);
    ComStats.RprCnt += 1;
    return Retrieved(ip, u, retrieved);
}

// A lost answer costs a time-out per attempt: the operator's release of a
// jog key must not wait for all of them.
bool ReleasedMeanwhile(bool pump = true) {
    if (HaltEndsRetries <= 0) return false;
    if (pump) ProcessMessagesInSend();
    if (!HaltRequest) return false;
    LastAnswer.clear();
    return true;
}

uint8_t SendWithRetries(int ip, const std::string& command) {
    const LinkSendGuard guard(command);
    if (guard.Refused()) return ComNoAnswer;
    const TransactFn transact = TransactOf(ip);
    uint8_t r = ComNoAnswer;
    int attempts = 0;
    Halted = false;
    LastAnswer.clear();
    bool repaired = false;
    if (AutoRunActive) ProcessMessagesInSend();
    if (!LinkOpen) return ComNoAnswer;
    BeginOwedSend();

    const char u = Address(command);
    const char letter = Letter(command);
    const char own = ChannelAddress(ip);
    const std::string query = std::string(1, u) + ">";
    // The attempt counter is a byte: a larger limit would never end the retries.
    const int maxAttempts = std::clamp<int>(Glob.ErrorMaxAtempts, 0, 254);
    uint8_t commandResult = ComNoAnswer;
    int retrieved = -1;
    // The last query's echo named another command, come in time: the unit
    // never received this one, so a final failure leaves nothing unknown.
    bool neverReceived = false;

    enum class Step { Send, Query, Fail };
    Step step = Step::Send;
    while (step != Step::Fail) {
        if (ReleasedMeanwhile(attempts > 0)) return ComNoAnswer;
        if (step == Step::Send) {
            r = transact(command, command);
            commandResult = r;
            retrieved = -1;
            // Sent again: whether the unit got it this time is not known yet.
            neverReceived = false;
            if (r > 0) {
                SleepPositiveMs(Glob.ErrorSleep);
            } else if (repaired) {
                Log.AddComLog(kRepaired);
                ComStats.RprCnt += 1;
            }
            if (attempts < maxAttempts && ((r != 0 && u != own) || (r >= 2 && r <= 4))) {
                ++attempts;
                if (ReleasedMeanwhile()) return ComNoAnswer;
                const uint8_t q = AskPastLateEchoes(ip, command, command, transact(query, command));
                const QueryEcho echo = ReadEcho(q, command);
                // Sent again, a command that may have run would run twice.
                if (echo.staleSame) {
                    step = Step::Fail;
                    continue;
                }
                // The answer may have been damaged on its way back from a unit
                // that ran the command: sending it again would run it twice.
                if (echo.sameCommand) {
                    const int ran = TakeRetrievedAnswer();
                    // A busy answer that came whole needed no repair.
                    if (r == 1 && (ran & ~8) == 1) return Retrieved(ip, u, ran);
                    if (RanOrBusy(ran)) return Repaired(ip, u, ran);
                }
                // An answer lost or damaged, and a query that did not tell:
                // the unit may have run the command (a relative move would
                // run twice). Only an echo of another command shows that it
                // never received it; until then it is asked, not sent again.
                if (r >= ComUnreadable && !echo.otherCommand) {
                    step = Step::Query;
                    continue;
                }
                repaired = true;
                if (ip != 1 || LogComErrors) continue;
            }
            if (r <= 1) return r;
            if (u != own) {
                ++attempts;
                step = attempts <= maxAttempts ? Step::Send : Step::Fail;
                continue;
            }
        }

        // Ask the unit what it last received and answered.
        ++attempts;
        SleepPositiveMs(Glob.ErrorSleep);
        r = AskPastLateEchoes(ip, command, command, transact(query, command));
        retrieved = -1;
        const QueryEcho echo = ReadEcho(r, command);
        if (echo.sameCommand) {
            retrieved = TakeRetrievedAnswer();
            if (RanOrBusy(retrieved)) return Repaired(ip, u, retrieved);
        }
        // A position read has no effect on the unit: sending it again is
        // cheaper than asking further, whatever the query brought.
        if (letter == 'P') {
            SleepPositiveMs(Glob.ErrorSleep);
            if (attempts < maxAttempts) {
                repaired = true;
                step = Step::Send;
                continue;
            }
        }
        neverReceived = echo.otherCommand && !LastQueryAnswerMayBeStale();
        if (neverReceived) {
            // The unit never received this command: it is safe to send it again.
            repaired = true;
            step = attempts <= maxAttempts ? Step::Send : Step::Fail;
        } else {
            // An earlier query's answer, come late, echoes what the unit had
            // then: it tells nothing about this command, which may have run,
            // even when it echoes an earlier one of the same text. Asked
            // again, the unit tells.
            step = attempts <= maxAttempts ? Step::Query : Step::Fail;
        }
    }

    const uint8_t failure = FailureCode(retrieved, r, commandResult);
    Halted = true;
    NoteLinkFailure(command, failure, u, Glob.ComPort, Glob.Baud, 0, !neverReceived);
    ShowCommError(failure, u, Glob.ComPort, Glob.Baud);
    return failure;
}

uint8_t SendDirect(int ip, const std::string& command) {
    const uint8_t r = SendWithRetries(ip, command);
    // The unit took none of its lines: a late echo of them reports it busy.
    if (r == 1) NoteSendTookNothing();
    return r;
}

// The head's block and its position and status reads. Not its halt: once
// an "H" gave up, nothing is left to reach the head first, and a silent link
// found lost there owes the halt to the restore.
bool ServesARunningHead(const std::string& command) {
    const std::string_view what = std::string_view(command).substr(std::min<size_t>(command.size(), 1));
    return what.starts_with("L") || what == "P" || what == "SR6";
}

// The repeat query's answer echoes the unit's last line ("0,!4B100=0");
// no other answer of the unit carries the '!' there.
bool IsQueryEcho(const std::string& line) { return line.size() > 2 && line[2] == '!'; }

// A line read past on the own port: an echo among them pays one owed.
void DropOwnLine(const std::string& line) {
    if (IsQueryEcho(line)) NoteOwnEchoPaid();
    Log.AddComLog(" [Indp] ; ===Dropped=== " + line);
}

// The echoes among lines a write threw away: each pays one owed.
void PayThrownAwayEchoes(const std::string& stale) {
    size_t start = 0;
    while (start < stale.size()) {
        size_t end = stale.find_first_of("\r\n", start);
        if (end == std::string::npos) end = stale.size();
        const std::string line = stale.substr(start, end - start);
        if (IsQueryEcho(line)) DropOwnLine(line);
        start = end + 1;
    }
}

// One line on the independent Z unit's own port and the answer line; empty
// when none came. The port knows no checksum or status, and an answer come
// late is read by a later line: an echo is no answer to a command (a late
// query's would pass for its acceptance) and a command's answer is no echo.
// Either is read past, within the same time-out. `earlier` tells whether an
// echo read may be an earlier query's.
std::string OwnPortExchange(const std::string& command, bool* earlier = nullptr) {
    const bool query = command.size() == 2 && command[1] == '>';
    PayThrownAwayEchoes(WriteComLine4("!" + command + "\r"));
    if (query) NoteOwnEchoOwed();
    else NoteOwnLineWritten(command);
    const uint64_t deadline = GetTickCount64ms() + static_cast<uint64_t>(std::max<int32_t>(Glob.TimeoutCmd, 0));
    for (;;) {
        const uint64_t now = GetTickCount64ms();
        const int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
        std::string line;
        if (!ReadComLine4(left, line) || line.empty()) return {};
        const bool echo = IsQueryEcho(line);
        if (echo && earlier) *earlier = OwnEchoesOwed() > 1;
        if (echo) NoteOwnEchoPaid();
        if (echo == query) {
            Log.AddComLog(" [Indp] !" + command + " " + line);
            return line;
        }
        Log.AddComLog(" [Indp] ; ===Dropped=== " + line);
    }
}

// The pause before the unit is asked again. What it still sends meanwhile
// (the echo of a query before, right behind the one just read) is read past
// and its echo paid, as the next write would throw it away: asked at once, a
// query would read it for its own.
void PauseReadingPast(int ms) {
    const uint64_t deadline = GetTickCount64ms() + static_cast<uint64_t>(std::max(ms, 0));
    for (;;) {
        const uint64_t now = GetTickCount64ms();
        std::string line;
        if (now >= deadline || !ReadComLine4(static_cast<int>(deadline - now), line)) return;
        if (!line.empty()) DropOwnLine(line);
    }
}

// Every answer of the unit starts with its status digit: one that does not
// was damaged on its way. The unit answered, so it received the line, but
// what it answered is not known.
bool OwnAnswerReadable(const std::string& answer) { return !answer.empty() && HexDigitValue(answer[0]) >= 0; }

// A lost or damaged answer on the own port is retrieved as on the main link:
// the unit repeats what it last received and answered, so a command it ran
// is never sent twice (a move block would run twice), and one it never
// received is sent again. An echo of another command shows that only while
// no earlier query's echo may still come: a late one names the command
// before, which the unit had then, and would pass a block it ran for one it
// never received. An echo of this very command proves nothing either while
// an earlier echo may still come and a line of the same text went before:
// the late echo may be that line's. Taking no answer, or a damaged one, for
// an answer would let the caller take a failed command for a done one: a
// final failure sets Halted and is reported.
std::string SendOnOwnPort(const std::string& command) {
    // Asked before the line goes: this send's own lines do not count.
    const bool sameTextBefore = OwnLineWrittenLately(command);
    std::string answer = OwnPortExchange(command);
    if (OwnAnswerReadable(answer)) return answer;
    uint8_t failure = answer.empty() ? ComNoAnswer : ComUnreadable;
    const char u = Address(command);
    const std::string query = std::string(1, u) + ">";
    const int maxAttempts = std::clamp<int>(Glob.ErrorMaxAtempts, 0, 254);
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        if (ReleasedMeanwhile()) return {};
        PauseReadingPast(Glob.ErrorSleep);
        bool earlier = false;
        const std::string echo = OwnPortExchange(query, &earlier);
        const size_t eq = echo.find('=');
        const int status = echo.empty() ? -1 : HexDigitValue(echo[0]);
        if (eq == std::string::npos || eq <= 3 || status < 0 || (status & ~8) != 0) continue;
        if (echo.compare(3, eq - 3, command) == 0) {
            // Whatever it reports: a late echo of the earlier line run would
            // pass this one for run, one of it busy would send this one,
            // which may have run, again. Nor is a position read exempt: it
            // is read once, and after a give-up it is where the program
            // takes the head to stand. Asked again, the unit tells.
            if (earlier && sameTextBefore) continue;
            answer = echo.substr(eq + 1);
        } else if (earlier) {
            // It may be an earlier query's, come late: this command may
            // have run. Asked again, the unit tells.
            continue;
        } else {
            // The unit never received the command: it is safe to send it again.
            answer = OwnPortExchange(command);
            failure = answer.empty() ? ComNoAnswer : ComUnreadable;
        }
        if (OwnAnswerReadable(answer)) {
            Log.AddComLog(" [Indp] ; ===Opraveno=== ");
            return answer;
        }
    }
    Log.AddComLog(" [Indp] ; ===Error=== ");
    Halted = true;
    NoteLinkFailure(command, failure, u, "COM" + std::to_string(Glob.IndepZPort), 115200);
    ShowCommError(failure, u, "COM" + std::to_string(Glob.IndepZPort), 115200);
    return {};
}

}  // namespace

bool UnitTakesChecksums(char u) {
    const TGlob& g = Glob;
    return g.CheckSum && (u == g.IpAdr || u == g.CntAdr || u == g.Ip2Adr || u == g.Ip3Adr || u == g.DIo1Adr ||
                          u == g.DIo2Adr || u == g.DIo3Adr);
}

std::string AppendChecksum(const std::string& line) {
    if (!Glob.CheckSum) return line;
    return line + "," + LineChecksumHex(line + ",");
}

uint8_t TransactIp1(const std::string& command, const std::string& sendCommand) {
    return Transact(1, command, sendCommand);
}
uint8_t TransactIp2(const std::string& command, const std::string& sendCommand) {
    return Transact(2, command, sendCommand);
}
uint8_t TransactIp3(const std::string& command, const std::string& sendCommand) {
    return Transact(3, command, sendCommand);
}

uint8_t SendCommandDirect(const std::string& command) { return SendDirect(1, command); }
uint8_t SendCommandDirectIp2(const std::string& command) { return SendDirect(2, command); }
uint8_t SendCommandDirectIp3(const std::string& command) { return SendDirect(3, command); }

void SendIndepZ(const std::string& command, std::string& answer) {
    const LinkSendGuard guard(command);
    if (guard.Refused()) {
        answer.clear();
        return;
    }
    if (Glob.IndepZPort > 0) {
        answer = SendOnOwnPort(command);
        return;
    }
    const uint32_t failures = LinkFailureCount;
    SendCommandDirect(command);
    answer = LastAnswer.substr(0, 255);
    // The head's sends share the main link: a main unit silent after one gave
    // up is a lost link as after any other send, so that the sends that
    // follow end at once, not each with a box of its own. Not after those
    // that serve a head that may be running (its block, its position and
    // status reads): its halt goes out first, and the check's own asking
    // would let it run on for as long (a lost link leaves the halt to the
    // restore).
    const bool check = LinkFailureCount != failures && ComErrReport && LinkSendDepth == 1 && PacketPos == 0;
    if (check && !ServesARunningHead(command)) CheckSilenceAfterSend();
}

}  // namespace tolvex
