/*
 * Sends a command over the given channel and repeats it while the answer is busy, until a halt
 * request, an interrupt or the time limit ends the wait.
 */
#include "machine/moves/BusyResend.h"

#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoopSteps.h"
#include "machine/moves/SettleTime.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

// An interpolator with an interrupt pending stays busy until it is served.
bool InterruptOf(char address) {
    const TGlob& g = Glob;
    if (address == g.IpAdr || address == g.CntAdr) return IntrPending;
    if (address == g.Ip2Adr) return IntrPendingIp2;
    if (address == g.Ip3Adr) return IntrPendingIp3;
    return false;
}

}  // namespace

uint8_t SendUntilTaken(uint8_t (*send)(const std::string&), const std::string& command) {
    const char address = command.empty() ? '\0' : command[0];
    const SettleTimer waiting;
    uint8_t r = send(command);
    while (r == 1) {
        // Tested before the time limit, so a halt request or interrupt returns 1 without Halted
        // being set here, which lets a caller tell it from a timeout.
        if (HaltRequest || InterruptOf(address)) return 1;
        if (waiting.Over()) {
            Halted = true;
            return 1;
        }
        SleepMs(kMoveBusyPauseMs);
        r = send(command);
    }
    return r;
}

}  // namespace tolvex
