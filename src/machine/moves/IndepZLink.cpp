/*
 * Talks to the independent Z unit: puts its address before a command, returns the raw answer, and
 * turns millimetre values into the whole steps the unit's commands carry.
 */
#include "machine/moves/IndepZLink.h"

#include "base/BitHelpers.h"
#include "comm/link/ComSlots.h"
#include "comm/link/CommandExchange.h"
#include "config/Glob.h"
#include "machine/Kinematics.h"

namespace tolvex {

std::string IndepZExchange(const std::string& command) {
    std::string answer;
    SendIndepZ(std::string(1, Glob.IndepZPosAdr) + command, answer);
    return answer;
}

// An empty answer counts as not accepted, just like one that does not start with '0'.
bool IndepZAccepted(const std::string& command) {
    const std::string answer = IndepZExchange(command);
    return !answer.empty() && answer[0] == '0';
}

// The word is split by byte: input 10 gives enable 0x0400, so its high byte 04 goes out with
// "SW1," and the high byte of levels with "SW3,". The second command is sent only if the first
// succeeded. An input above 15 sends nothing and returns true.
bool IndepZArmInput(unsigned input, uint16_t levels, bool (*send)(const std::string&)) {
    if (input > 15) return true;
    const uint16_t enable = static_cast<uint16_t>(1u << input);
    const bool high = input > 7;
    const auto byte = [high](uint16_t word) { return ByteToHex(static_cast<uint8_t>(high ? word >> 8 : word & 0xFF)); };
    return send((high ? "SW1," : "SW0,") + byte(enable)) && send((high ? "SW3," : "SW2,") + byte(levels));
}

bool IndepZOpenPort() {
    if (Glob.IndepZPort == 0 || ComSlots.slot[3].open) return true;
    return OpenComPort4("COM" + std::to_string(Glob.IndepZPort), 115200, 'n', 1, 8);
}

int64_t IndepZSteps(long double mm) { return RoundHalfEven(mm * Glob.IndepZKrNaMm); }

int64_t IndepZSpeedValue(long double speedMm) { return IndepZSteps(speedMm); }

std::string IndepZSpeedCommand(long double speedMm) { return "V" + std::to_string(IndepZSpeedValue(speedMm)); }

std::string IndepZAccelCommand(long double accel) {
    return "A" + std::to_string(RoundHalfEven(accel * Glob.IndepZKrNaMm / 1000));
}

}  // namespace tolvex
