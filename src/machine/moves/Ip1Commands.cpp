/*
 * Sends single commands to the main interpolator and the counter address, repeating them while
 * busy and reducing the result to taken or not.
 */
#include "machine/moves/Ip1Commands.h"

#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/Kinematics.h"
#include "machine/Positions.h"
#include "machine/BusyResend.h"
#include "machine/moves/MoveLoop.h"

namespace tolvex {

bool SendIp1(const std::string& command) { return SendWhileBusyIp1(std::string(1, Glob.IpAdr) + command) == 0; }

bool SendCnt(const std::string& command) {
    return SendUntilTaken(SendCommand, std::string(1, Glob.CntAdr) + command) == 0;
}

// LastSpeedValue changes only after the unit took the command, so a refused speed leaves the
// previous value on record.
bool SendSpeedIp1(int32_t v) {
    if (!SendIp1("V" + std::to_string(v))) return false;
    LastSpeedValue = v;
    return true;
}

bool SendMoveSpeedIp1(bool rapid, long double feed) {
    return SendSpeedIp1(MoveSpeedIp1(CurSteps, DestSteps, rapid, feed));
}

}  // namespace tolvex
