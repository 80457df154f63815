#include "machine/moves/HaltToRest.h"

#include <string>

#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/BusyResend.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/StatusRegister6.h"

namespace tolvex {
namespace {

// Status register 6: the unit still has blocks to run.
constexpr unsigned kMovingBit = 0x40;

}  // namespace

bool BringIp1ToRest(bool always) {
    const std::string ip(1, Glob.IpAdr);
    const BusyResendRules rules{nullptr, false, false, true};
    if (!always) {
        const uint8_t r = SendUntilTaken(SendCommand, ip + "SR6", rules);
        if (r == 0 && (Sr6Register(LastAnswer) & kMovingBit) == 0) return true;
    }
    // Moving, still stopping, unable to tell, or not to be trusted: stopped
    // all the same.
    MoveStopped = true;
    if (SendUntilTaken(SendCommand, ip + "H", rules) != 0) return false;
    Halted = false;
    if (!WaitStandstillIp1()) return false;
    // The rest the halt held, and the interrupt it raised, go with it.
    SendUntilTaken(SendCommand, ip + "D", rules);
    return true;
}

}  // namespace tolvex
