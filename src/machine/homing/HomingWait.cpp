#include "machine/homing/HomingWait.h"

#include <cstdint>

#include <algorithm>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/ComResult.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "machine/MachineFlags.h"
#include "machine/BusyResend.h"
#include "machine/moves/Overrides.h"
#include "machine/SettleTime.h"
#include "machine/moves/StatusRegister6.h"
#include "platform/Clock.h"

namespace tolvex {

namespace {

// The lowest override the program sets (the unit refuses 0 %); it also
// keeps the bound finite.
constexpr long double kLowestOverride = 0.01L;

// A stop's commands: a busy answer is sent again within the stop's one
// bound, the halt being served does not end it, nor the interrupt the stop
// clears with its "D".
BusyResendRules StopRules(const SettleTimer& settling) { return {&settling, false, false, true}; }

uint8_t Sr6InLastAnswer(const std::string& ip, uint8_t (*send)(const std::string&), unsigned& value) {
    const uint8_t r = send(ip + "SR6");
    if (r == 0) value = Sr6Register(LastAnswer);
    return r;
}

}  // namespace

// The search runs at the override the unit holds, which is not always the
// program's: while it is unknown (a lost "XM") the bound allows the slowest.
HomingWaitEnd WaitForSwitch(const std::string& ip, long double moveMs) {
    const long double unit = UnitFeedOverride > 0 ? UnitFeedOverride : kLowestOverride;
    return WaitForSwitchOn(ip, SendCommand, IntrPending, moveMs / std::max(unit, kLowestOverride));
}

uint8_t SendHomingCommand(const std::string& command) { return SendHomingCommandOn(SendCommand, command); }

uint8_t SendHomingCommandOn(uint8_t (*send)(const std::string&), const std::string& command) {
    return SendUntilTaken(send, command, {nullptr, true, false, true});
}

bool StopHomingMove(const std::string& ip, uint8_t (*send)(const std::string&), bool& pending) {
    return StopHomingMoveOn(ip, send, Sr6InLastAnswer, pending);
}

bool StopHomingMoveOn(const std::string& ip, uint8_t (*send)(const std::string&), Sr6Reader readSr6, bool& pending,
                      bool (*unreachable)()) {
    const bool halted = Halted;
    const SettleTimer settling;
    bool stopped = false;
    const auto over = [&] { return settling.Over() || (unreachable && unreachable()); };
    // A stop cannot run twice: an "H" not taken, for whatever cause, is sent again.
    while (send(ip + "H") != 0 && !over()) DelayWithMessages(kStillMovingPauseMs);
    for (;;) {
        if (unreachable && unreachable()) break;
        unsigned sr6 = 0;
        // A busy unit tells nothing of its axes: asked again.
        if (readSr6(ip, send, sr6) == 0 && (sr6 & 0x40) == 0) {
            stopped = true;
            break;
        }
        if (over()) break;
        DelayWithMessages(kStillMovingPauseMs);
    }
    // The rest of the search must never run on a later "G": a busy unit
    // has not taken the "D" yet.
    const bool held = SendUntilTaken(send, ip + "D", StopRules(settling)) != 0;
    if (!held) pending = false;
    // A "D" never taken leaves the rest of the move held: that is a failure
    // to tell, even with the axes standing.
    Halted = halted || !stopped || held;
    return stopped;
}

HomingWaitEnd WaitForSwitchOn(const std::string& ip, uint8_t (*send)(const std::string&), bool& pending,
                              long double moveMs) {
    const uint64_t deadline = GetTickCount64ms() + static_cast<uint64_t>(2 * moveMs) + 10000;
    while (!pending) {
        if (HaltRequest) {
            StopHomingMove(ip, send, pending);
            return HomingWaitEnd::Halt;
        }
        const uint8_t r = send(ip + "SR6");
        // A busy unit has not refused: it is asked again within the bound.
        if (r != 0 && r != ComBusy) {
            StopHomingMove(ip, send, pending);
            return HomingWaitEnd::Failed;
        }
        if (r == 0) {
            // The interrupt comes in the answer's status or in the register's
            // bit 7, and may come after the axes stopped: it counts before bit 6.
            const unsigned sr6 = Sr6Register(LastAnswer);
            pending = pending || (sr6 & 0x80) != 0;
            if (pending) break;
            if ((sr6 & 0x40) == 0) return HomingWaitEnd::Ended;
        }
        if (GetTickCount64ms() > deadline) {
            Log.AddSysLog("Err:RefMove wait timed out");
            Halted = true;
            StopHomingMove(ip, send, pending);
            return HomingWaitEnd::Failed;
        }
        DelayWithMessages(5);
    }
    return HomingWaitEnd::Switch;
}

}  // namespace tolvex
