#include "machine/homing/HomingWait.h"

#include <cstdint>

#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "machine/MachineFlags.h"
#include "machine/moves/StatusRegister6.h"
#include "platform/Clock.h"

namespace tolvex {

HomingWaitEnd WaitForSwitch(const std::string& ip, long double moveMs) {
    return WaitForSwitchOn(ip, SendCommand, IntrPending, moveMs);
}

HomingWaitEnd WaitForSwitchOn(const std::string& ip, uint8_t (*send)(const std::string&), bool& pending,
                              long double moveMs) {
    const uint64_t deadline = GetTickCount64ms() + static_cast<uint64_t>(2 * moveMs) + 10000;
    while (!pending) {
        if (HaltRequest) return HomingWaitEnd::Halt;
        if (send(ip + "SR6") != 0) return HomingWaitEnd::Failed;
        // The interrupt comes in the answer's status or in the register's
        // bit 7, and may come after the axes stopped: it counts before bit 6.
        const unsigned sr6 = Sr6Register(LastAnswer);
        pending = pending || (sr6 & 0x80) != 0;
        if (pending) break;
        if ((sr6 & 0x40) == 0) return HomingWaitEnd::Ended;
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
