/*
 * Builds commands for the independent Z unit, sends them with its address in front, and converts
 * millimetres to steps for them.
 */
#include "machine/IndepZLink.h"

#include "comm/ComSlots.h"
#include "comm/CommandExchange.h"
#include "config/Glob.h"
#include "machine/Kinematics.h"

namespace tolvex {

std::string IndepZExchange(const std::string& command) {
    std::string answer;
    SendIndepZ(std::string(1, Glob.IndepZPosAdr) + command, answer);
    return answer;
}

bool IndepZAccepted(const std::string& command) {
    const std::string answer = IndepZExchange(command);
    // No answer at all counts as not accepted.
    return !answer.empty() && answer[0] == '0';
}

std::string IndepZHexByte(unsigned value) {
    static const char kHex[] = "0123456789ABCDEF";
    // Only the low eight bits are used: 0x1A5 gives "A5".
    return std::string{kHex[(value >> 4) & 15], kHex[value & 15]};
}

bool IndepZOpenPort() {
    if (Glob.IndepZPort == 0 || ComSlots.slot[3].open) return true;
    return OpenComPort4("COM" + std::to_string(Glob.IndepZPort), 115200, 'n', 1, 8);
}

int64_t IndepZSteps(long double mm) { return RoundHalfEven(mm * Glob.IndepZKrNaMm); }

int64_t IndepZSpeedValue(long double speedMm) { return IndepZSteps(speedMm); }

std::string IndepZSpeedCommand(long double speedMm) { return "V" + std::to_string(IndepZSpeedValue(speedMm)); }

std::string IndepZAccelCommand(long double accel) {
    // Rounding comes once, after the division, so small values keep their precision: 500 at 200
    // steps per mm gives "A100".
    return "A" + std::to_string(RoundHalfEven(accel * Glob.IndepZKrNaMm / 1000));
}

}  // namespace tolvex
