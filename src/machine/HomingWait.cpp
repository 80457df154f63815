/*
 * Waits for a homing move to end by polling status register SR6, and reports whether a switch
 * interrupt, a plain stop, a halt request or a failure ended it.
 */
#include "machine/HomingWait.h"

#include <charconv>
#include <cstdint>

#include "app/Log.h"
#include "app/Operator.h"
#include "comm/LinkState.h"
#include "comm/SendCommand.h"
#include "machine/MachineFlags.h"
#include "platform/Clock.h"

namespace tolvex {

unsigned Sr6FromLastAnswer() {
    // Skips two characters and reads up to two hex digits, so "0040" gives 0x40. Missing or
    // malformed digits give 0, which the wait below takes as axes standing still.
    const std::string digits = LastAnswer.size() > 2 ? LastAnswer.substr(2, 2) : std::string();
    unsigned value = 0;
    const char* end = digits.data() + digits.size();
    auto r = std::from_chars(digits.data(), end, value, 16);
    return digits.empty() || r.ec != std::errc() || r.ptr != end ? 0 : value;
}

HomingWaitEnd WaitForSwitch(const std::string& ip, long double moveMs) {
    return WaitForSwitchOn(ip, SendCommand, IntrPending, moveMs);
}

HomingWaitEnd WaitForSwitchOn(const std::string& ip, uint8_t (*send)(const std::string&), const bool& pending,
                              long double moveMs) {
    // Twice the expected move time plus 10 s: a 3000 ms move may take 16000 ms.
    const uint64_t deadline = GetTickCount64ms() + static_cast<uint64_t>(2 * moveMs) + 10000;
    // The flag is held by reference because it can change during a send or the message pause; a
    // copy would never show the switch.
    while (!pending) {
        if (HaltRequest) return HomingWaitEnd::Halt;
        if (send(ip + "SR6") != 0) return HomingWaitEnd::Failed;
        // The answer carrying the interrupt may come after the axes stopped.
        if (pending) break;
        if ((Sr6FromLastAnswer() & 0x40) == 0) return HomingWaitEnd::Ended;
        if (GetTickCount64ms() > deadline) {
            Log.AddSysLog("Err:RefMove wait timed out");
            Halted = true;
            return HomingWaitEnd::Failed;
        }
        DelayWithMessages(5);
    }
    return HomingWaitEnd::Switch;
}

}  // namespace tolvex
