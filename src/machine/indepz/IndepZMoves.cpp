#include "machine/indepz/IndepZMoves.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/ComResult.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/CommandExchange.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "machine/BusyResend.h"
#include "machine/IndepZUnitLink.h"
#include "machine/MachineFlags.h"
#include "machine/homing/IndepZHalt.h"
#include "machine/moves/MoveLoopSteps.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/ShowPosition.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

std::string Command(const std::string& text) { return std::string(1, Glob.IndepZPosAdr) + text; }

std::string Exchange(const std::string& text) {
    std::string answer;
    SendIndepZ(Command(text), answer);
    return answer;
}

// Over the main link a busy answer of a unit other than the main one is
// confirmed with the repeat-answer query, and that query's answer is what
// comes back ("0,!4L0=1"); the unit's own answer to the command is its tail.
std::string UnitAnswer(const std::string& command, const std::string& answer) {
    const std::string echo = "!" + command + "=";
    if (answer.size() > 2 && answer.compare(2, echo.size(), echo) == 0) return answer.substr(2 + echo.size());
    return answer;
}

// The answer as a number; an empty or garbled answer is no answer at all,
// never an acceptance.
bool AnswerValue(const std::string& answer, int64_t& value) {
    long double number = 0;
    const char* end = answer.data() + answer.size();
    auto r = std::from_chars(answer.data(), end, number);
    if (answer.empty() || r.ec != std::errc() || r.ptr != end) return false;
    value = TruncFloat(number);
    return true;
}

}  // namespace

void SendMoveIndepZ() {
    BusyAfterHalt afterHalt;
    bool haltSent = false;
    for (;;) {
        ProcessMessages();
        if (HaltRequest) {
            Exchange("H");
            // A halt whose answers were all lost may not have reached the
            // head: it is halted as on any give-up, and waited for.
            if (Halted) {
                HaltIndepZAxis();
                return;
            }
            Exchange("D");
            afterHalt.HaltAccepted();
            haltSent = true;
        }
        // Until the halt is sent, the operator's release ends the waits on
        // lost answers of the read and of the empty block, which only asks
        // whether the head still runs (a block's must end to tell whether it
        // ran): each costs a time-out while the head runs on.
        {
            const HaltEndsRetriesScope releaseEnds(!haltSent);
            ReadPositionIndepZ();
        }
        if (!haltSent && HaltRequest) {
            Halted = false;
            continue;
        }
        ShowPosition();
        const int64_t delta = int64_t{IndepZDestSteps} - IndepZCurSteps;
        int64_t result = 0;
        const std::string block = Command("L" + std::to_string(delta));
        std::string answer;
        const uint32_t giveUps = GiveUpCount();
        Halted = false;
        {
            const HaltEndsRetriesScope releaseEnds(!haltSent && delta == 0);
            SendIndepZ(block, answer);
        }
        if (!haltSent && HaltRequest && delta == 0) continue;
        // A send the link gave up on is no answer, whatever tail its last
        // damaged line carried: the head may be running the block.
        const bool givenUp = Halted;
        if (givenUp || !AnswerValue(UnitAnswer(block, answer), result)) {
            // The unit may have run the block: the caller must not send it
            // again, and a head left running would go on to the block's end
            // (a continuous jog's is the end of the travel) with no release
            // to stop it. A failure the link held back from the operator
            // latches here: the block's fate is just as unknown.
            if (GiveUpCount() == giveUps) LatchGiveUp(block, answer.empty() ? ComNoAnswer : ComUnreadable);
            Halted = true;
            HaltIndepZAxis();
            return;
        }
        if (result >= 2) return;
        if (result == 1) {
            if (IntrPending) {
                MoveStopped = true;
                return;
            }
            if (afterHalt.GiveUp()) {
                HaltIndepZAxis();
                return;
            }
            SleepMs(kMoveBusyPauseMs);
            continue;
        }
        IndepZCurSteps = IndepZDestSteps;
        return;
    }
}

bool IndepZMoveFromKnownPosition(const char* what) {
    if (IndepZPosKnown) return true;
    Log.AddSysLog(std::string("Err:IndepZ ") + what + " refused, position unknown", 0);
    // A position the lost link left unknown is the link's to tell, once (a
    // move asked for meanwhile is refused for the lost link); in a job the
    // job's end tells the failure that left it unknown.
    if (LinkOpen) ShowOrHoldLinkBox(Msg(kMsgIndepZPositionUnknown));
    return false;
}

void ReadIndepZBackAfterGiveUp() {
    const bool halted = Halted;
    Halted = false;
    ReadPositionIndepZ();
    if (Halted || !IndepZPosKnown) {
        IndepZPosKnown = false;
        Log.AddSysLog("Err:IndepZ position not read back", 0);
    } else {
        IndepZDestSteps = IndepZCurSteps = static_cast<int32_t>(IndepZSteps(IndepZPosMm));
        ShowPosition();
    }
    Halted = halted;
}

void MoveToTargetIndepZ(long double feed) {
    LastBValue = 100;
    // Only an exact "0" is an acceptance; a busy answer means the unit took
    // nothing and is asked again, bounded (IndepZExchange).
    if (IndepZExchange("B100") != "0") return;
    if (IndepZExchange("V" + std::to_string(TruncFloat(feed * Glob.IndepZKrNaMm))) != "0") return;
    SendMoveIndepZ();
    if (Halted || IntrPending) return;
    SendMoveIndepZ();
    if (Halted || IntrPending) return;
    ReadPositionIndepZ();
}

}  // namespace tolvex
