/*
 * Polls an interpolator's status register until its axes stand still, so that the caller can go on
 * from a settled position.
 */
#include "machine/moves/AxesAtRest.h"

#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "machine/MachineFlags.h"
#include "machine/SettleTime.h"
#include "machine/moves/StatusRegister6.h"

namespace tolvex {

bool WaitAxesAtRest(const std::string& ip, uint8_t (*send)(const std::string&)) {
    const SettleTimer settling;
    for (;;) {
        // True here means that a halt was requested, not that the axes rest; the caller has to
        // check HaltRequest.
        if (HaltRequest) return true;
        const uint8_t r = send(ip + "SR6");
        if (r >= 2) {
            Halted = true;
            return false;
        }
        if (r == 0 && (Sr6Register(LastAnswer) & 0x40) == 0) return true;
        if (settling.Over()) {
            Halted = true;
            return false;
        }
        DelayWithMessages(kStillMovingPauseMs);
    }
}

}  // namespace tolvex
