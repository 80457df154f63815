#include "machine/moves/PositionReadback.h"

#include <charconv>
#include <cstdint>

#include "base/AppState.h"
#include "comm/link/ComResult.h"
#include "comm/link/CommandExchange.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/MonitorHooks.h"
#include "machine/Positions.h"
#include "machine/BusyResend.h"
#include "machine/IndepZUnitLink.h"
#include "machine/SettleTime.h"
#include "machine/moves/ShowPosition.h"
#include "platform/Clock.h"
#include "base/runstate/AxisARun.h"

namespace tolvex {
namespace {

using SendFn = uint8_t (*)(const std::string&);

// The answer without its status digit and comma.
std::string AnswerText(const std::string& answer) { return answer.size() > 2 ? answer.substr(2) : std::string(); }

bool ParseInt64(const std::string& text, int64_t& value) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    if (b == e || *b == '+') return false;
    auto r = std::from_chars(b, e, value);
    return r.ec == std::errc() && r.ptr == e;
}

size_t CommaCount(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == ',';
    return n;
}

// The controller counts Z the other way; wrapping keeps the one count with no
// opposite defined instead of overflowing.
AxisSteps4 ZNegated(AxisSteps4 s) {
    s.Z = static_cast<int64_t>(uint64_t{0} - static_cast<uint64_t>(s.Z));
    return s;
}

int MaxAttempts() { return Glob.ErrorMaxAtempts; }

void PauseBeforeRetry() {
    SleepPositiveMs(Glob.ErrorSleep);
}

bool HandWheelMode() { return UiMode == UiHandWheel; }

// A read given up names its cause for the operation that ends on it; a
// failed send has named its own.
void NoteReadGivenUp(const std::string& command, uint8_t r) {
    if (r >= 2) return;
    NoteLinkFailure(command, r == ComBusy ? ComBusy : ComUnreadable, command.empty() ? '\0' : command[0],
                    Glob.ComPort, Glob.Baud);
}

// A unit still busy when the operator's halt came has not failed the link:
// a read given up on it names no cause, the request left set for the one
// that serves it.
bool HaltMetBusyUnit(uint8_t r) { return r == ComBusy && HaltRequest; }

// A busy answer is the unit's, not a failure: it is asked again for as long
// as a machine may take to come to rest. False when that bound is over.
bool BusyWaitGoesOn(const SettleTimer& busy) {
    if (busy.Over()) return false;
    SleepMs(kStillMovingPauseMs);
    return true;
}

// Reads until two successive answers agree. The first answer is compared with
// zero, so an all-zero position is taken at once. Answers that change are
// axes still moving, no failure: they are read again for as long as a
// machine may take to come to rest; failed reads count against ErrorMaxAtempts.
bool ReadAgreeing(SendFn send, const std::string& command, bool aSlaved, bool checkMode, AxisSteps4& out) {
    int failures = 0;
    const SettleTimer settling;
    const SettleTimer busy;
    AxisSteps4 candidate;
    bool candidateRead = false;
    Halted = false;
    for (;;) {
        if (checkMode && HandWheelMode()) return false;
        const AxisSteps4 previous = candidate;
        const bool previousRead = candidateRead;
        AxisSteps4 got;
        const uint8_t r = send(command);
        if (r == ComBusy && !Halted && !HaltRequest) {
            if (BusyWaitGoesOn(busy)) continue;
            Halted = true;
            NoteReadGivenUp(command, r);
            return false;
        }
        if (r != 0 || !ParsePositionAnswer(AnswerText(LastAnswer), aSlaved, got)) {
            Halted = true;
            ++failures;
            PauseBeforeRetry();
            if (failures > MaxAttempts()) {
                // Halted stays: the position owed is not there.
                if (!HaltMetBusyUnit(r)) NoteReadGivenUp(command, r);
                return false;
            }
            candidate = {};
            candidateRead = false;
            Halted = false;
            continue;
        }
        candidate = got;
        candidateRead = true;
        if (candidate == previous) {
            out = candidate;
            return true;
        }
        if (!previousRead) continue;
        // Axes that never come to rest (or a unit that answers nonsense)
        // must not hold the operation here for ever.
        if (settling.Over()) {
            Halted = true;
            NoteReadGivenUp(command, ComUnreadable);
            return false;
        }
        SleepMs(kStillMovingPauseMs);
    }
}

// One answer that carries its three commas and parses.
bool PollOnce(SendFn send, const std::string& command, bool aSlaved, bool checkMode, AxisSteps4& out) {
    int failures = 0;
    int incomplete = 0;
    const SettleTimer busy;
    for (;;) {
        if (checkMode && HandWheelMode()) return false;
        Halted = false;
        const uint8_t r = send(command);
        const std::string text = AnswerText(LastAnswer);
        if (r == ComBusy && !HaltRequest) {
            if (BusyWaitGoesOn(busy)) continue;
            Halted = true;
            NoteReadGivenUp(command, r);
            return false;
        }
        if (r != 0 || CommaCount(text) < 3) {
            // Sent again at once: typically no answer came at all.
            if (++incomplete > MaxAttempts()) {
                // A poll owes no position: the loop that polled goes on
                // to serve the halt (and then still reaches the unit).
                if (HaltMetBusyUnit(r)) return false;
                Halted = true;
                NoteReadGivenUp(command, r);
                return false;
            }
            continue;
        }
        AxisSteps4 got;
        if (!ParsePositionAnswer(text, aSlaved, got)) {
            Halted = true;
            ++failures;
            PauseBeforeRetry();
            if (failures > MaxAttempts()) {
                NoteReadGivenUp(command, ComUnreadable);
                return false;
            }
            continue;
        }
        out = got;
        return true;
    }
}

void TakeIp1(const AxisSteps4& answer) {
    LastReadSteps = ZNegated(answer);
    CurPosMm = StepsToMmIp1(LastReadSteps);
    // A position a give-up left unknown is the unit's from here on.
    if (!Ip1PosKnown) {
        CurSteps = DestSteps = LastReadSteps;
        CmdPosMm = CurPosMm;
        Ip1PosKnown = true;
    }
    if (Glob.Vmon.Use && VmonActive) VmonSample();
    if (PmonActive) ReadScales(ScalePosMm);
}

std::string P4(char address) { return std::string(1, address) + "P4"; }

}  // namespace

bool ParsePositionAnswer(const std::string& text, bool aSlaved, AxisSteps4& steps) {
    size_t c1 = text.find(',');
    if (c1 == std::string::npos) return false;
    size_t c2 = text.find(',', c1 + 1);
    if (c2 == std::string::npos) return false;
    size_t c3 = text.find(',', c2 + 1);
    if (c3 == std::string::npos) return false;
    AxisSteps4 s;
    if (!ParseInt64(text.substr(0, c1), s.X) || !ParseInt64(text.substr(c1 + 1, c2 - c1 - 1), s.Y) ||
        !ParseInt64(text.substr(c2 + 1, c3 - c2 - 1), s.Z))
        return false;
    if (!aSlaved && !ParseInt64(text.substr(c3 + 1), s.A)) return false;
    steps = s;
    return true;
}

namespace {

void ReadIp1(bool checkMode) {
    AxisSteps4 answer;
    if (!ReadAgreeing(SendCommandDirect, P4(Glob.CntAdr), AxisARun.Slaved, checkMode, answer)) return;
    TakeIp1(answer);
    if (Glob.IndepZUse) ReadPositionIndepZ();
    ShowPosition();
}

}  // namespace

void ReadPositionIp1() { ReadIp1(true); }

void ReadPositionIp1AfterWheel() { ReadIp1(false); }

void PollPositionIp1() {
    AxisSteps4 answer;
    if (!PollOnce(SendCommandDirect, P4(Glob.CntAdr), AxisARun.Slaved, true, answer)) return;
    TakeIp1(answer);
    ShowPosition();
}

void ReadPositionIp2() {
    AxisSteps4 answer;
    if (!ReadAgreeing(SendCommandDirectIp2, P4(Glob.Ip2Adr), false, false, answer)) return;
    LastReadStepsIp2 = answer;
    PosIp2Mm = StepsToMmIp2(answer);
}

void ReadPositionIp3() {
    AxisSteps4 answer;
    if (!ReadAgreeing(SendCommandDirectIp3, P4(Glob.Ip3Adr), false, false, answer)) return;
    LastReadStepsIp3 = answer;
    PosIp3Mm = StepsToMmIp3(answer);
}

void PollPositionIp2() {
    AxisSteps4 answer;
    if (!PollOnce(SendCommandDirectIp2, P4(Glob.Ip2Adr), false, true, answer)) return;
    LastReadStepsIp2 = answer;
    PosIp2Mm = StepsToMmIp2(answer);
    ShowPositionIp2();
}

void PollPositionIp3() {
    AxisSteps4 answer;
    if (!PollOnce(SendCommandDirectIp3, P4(Glob.Ip3Adr), false, true, answer)) return;
    LastReadStepsIp3 = answer;
    PosIp3Mm = StepsToMmIp3(answer);
    ShowPositionIp3();
}

void ReadPositionIndepZ() {
    const char address = Glob.IndepZPosAdr;
    if (UnitAbsent(address)) return;
    int failures = 0;
    for (;;) {
        const std::string text = AnswerText(SendIndepZUntilTaken(std::string(1, address) + "P"));
        const size_t comma = text.find(',');
        int64_t count = 0;
        if (comma != std::string::npos && ParseInt64(text.substr(0, comma), count) && count >= INT32_MIN &&
            count <= INT32_MAX) {
            IndepZPosMm = count / Glob.IndepZKrNaMm;
            IndepZPosKnown = true;
            return;
        }
        Halted = true;
        ++failures;
        PauseBeforeRetry();
        if (failures > MaxAttempts()) {
            IndepZPosKnown = false;
            return;
        }
        // Each attempt's lost answers cost their time-outs while a jogged
        // head runs on: the operator's release, where it ends the retries,
        // ends the read between its attempts too (no give-up: the caller
        // halts the head and reads again).
        if (HaltEndsRetries > 0) {
            ProcessMessagesInSend();
            if (HaltRequest) return;
        }
    }
}

bool ReadStatusIp1() {
    const std::string command = std::string(1, Glob.IpAdr) + "@";
    // A busy unit is asked again, the window kept alive meanwhile; its
    // interrupt is not what the read is about.
    const uint8_t sent = SendUntilTaken(SendCommand, command, {nullptr, true, false, true});
    // The operator's halt ended the wait, not the link: the request, left
    // set, is served and told by the loop that polls (the move loop's halt
    // then still reaches the unit).
    if (sent == ComBusy && HaltRequest && !Halted) return false;
    if (sent != 0) {
        Halted = true;
        NoteReadGivenUp(command, sent);
        return false;
    }
    const std::string text = AnswerText(LastAnswer);
    uint64_t value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (!text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size())
        StatusIp1 = static_cast<uint8_t>(value & 0xFF);
    return true;
}

void ReadPositionAtAddress(char address, AxisSteps4& steps) {
    AxisSteps4 answer;
    if (!PollOnce(SendCommandDirect, P4(address), AxisARun.Slaved, true, answer)) return;
    steps = ZNegated(answer);
}

void InstallMachinePositionPolls() {
    InstallPositionPolls(PollPositionIp1, PollPositionIp2, PollPositionIp3);
    InstallPacketSettleBound(SettleBoundMs);
}

void RemoveMachinePositionPolls() {
    InstallPositionPolls(nullptr, nullptr, nullptr);
    InstallPacketSettleBound(nullptr);
}

}  // namespace tolvex
