#include "machine/IndepZUnitLink.h"

#include "base/BitHelpers.h"
#include "comm/link/ComResult.h"
#include "comm/link/ComSlots.h"
#include "comm/link/CommandExchange.h"
#include "config/Glob.h"
#include "machine/Kinematics.h"

namespace tolvex {
namespace {

// The answer of the last exchange with the unit, as its caller reads it.
std::string lastAnswer;

// Over the main link a busy answer of a unit other than the main one may
// come back as the repeat query's ("0,!4L0=1"): the unit's own answer to
// the command is its tail.
std::string OwnAnswer(const std::string& command, const std::string& answer) {
    const std::string echo = "!" + command + "=";
    if (answer.size() > 2 && answer.compare(2, echo.size(), echo) == 0) return answer.substr(2 + echo.size());
    return answer;
}

// One exchange and the status of the unit's answer: no answer and an
// unreadable one are failures, never a status.
uint8_t Exchange(const std::string& command) {
    std::string answer;
    SendIndepZ(command, answer);
    lastAnswer = OwnAnswer(command, answer);
    if (lastAnswer.empty()) return ComNoAnswer;
    const int status = HexDigitValue(lastAnswer[0]);
    if (status < 0) return ComUnreadable;
    return static_cast<uint8_t>(status & ~8);
}

}  // namespace

std::string SendIndepZUntilTaken(const std::string& line, const BusyResendRules& rules) {
    SendUntilTaken(Exchange, line, rules);
    return lastAnswer;
}

std::string IndepZExchange(const std::string& command, const BusyResendRules& rules) {
    const std::string line = std::string(1, Glob.IndepZPosAdr) + command;
    // The empty move is answered busy while the head moves: that answer is
    // what its caller asks for, not a command the unit did not take.
    if (command == "L0") {
        Exchange(line);
        return lastAnswer;
    }
    return SendIndepZUntilTaken(line, rules);
}

bool IndepZAccepted(const std::string& command) {
    const std::string answer = IndepZExchange(command);
    return !answer.empty() && answer[0] == '0';
}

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
