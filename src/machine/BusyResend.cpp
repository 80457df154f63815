/*
 * Repeats a command for as long as the unit answers busy, with the rules deciding what may cut the
 * wait short. The read helpers at the end bind it to the three interpolator channels under the
 * read rules.
 */
#include "machine/BusyResend.h"

#include "base/Operator.h"
#include "comm/link/ComResult.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/SettleTime.h"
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

uint8_t SendUntilTaken(uint8_t (*send)(const std::string&), const std::string& command,
                       const BusyResendRules& rules) {
    // The first character selects the interrupt flag and is noted with a link failure; an empty
    // command gets a null address.
    const char address = command.empty() ? '\0' : command[0];
    // Created before the first send, so the default bound also counts the time that send takes.
    const SettleTimer own;
    const SettleTimer& bound = rules.bound ? *rules.bound : own;
    uint8_t r = send(command);
    while (r == ComBusy) {
        // Leaves with Halted untouched, unlike the bound below, so a caller can tell the two busy
        // results apart. The first send has gone out by then, even with a request already pending.
        if ((rules.endOnHalt && HaltRequest) || (rules.endOnInterrupt && InterruptOf(address))) return ComBusy;
        if (bound.Over()) {
            // Whatever ends on it names the command the unit never took.
            Halted = true;
            NoteLinkFailure(command, ComBusy, address, Glob.ComPort, Glob.Baud);
            return ComBusy;
        }
        if (rules.withMessages)
            DelayWithMessages(static_cast<int>(kMoveBusyPauseMs));
        else
            SleepMs(kMoveBusyPauseMs);
        r = send(command);
    }
    return r;
}

uint8_t SendReadIp1(const std::string& command) { return SendUntilTaken(SendCommand, command, kReadRules); }
uint8_t SendReadIp2(const std::string& command) { return SendUntilTaken(SendCommandIp2, command, kReadRules); }
uint8_t SendReadIp3(const std::string& command) { return SendUntilTaken(SendCommandIp3, command, kReadRules); }

}  // namespace tolvex
