/*
 * Drives the spindle hardware through two units: output bytes ("O0,") switch run and stop on Ip1,
 * and a "V" value carries the speed to the unit at FrekvAdr. Output bytes pass through
 * SendOutputByte, which updates the shared image OutputByteIp1 only once the unit took the byte,
 * so the next bit change starts from what the outputs really hold. The speed is scaled for the
 * unit type in SpindleDriveType, which must be identified before a speed can go out. Two-relay
 * spindles get pulses instead of a held level, with OutputStates.SpindleOn remembering the state.
 */
#include "machine/io/SpindleOutputs.h"

#include <cmath>

#include "base/BitHelpers.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/BusyResend.h"
#include "machine/io/IpOutputs.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "config/records/OutputSettings.h"
#include "machine/OutputStates.h"
#include "machine/moves/SystemOutputs.h"

namespace tolvex {

std::string SpindleDriveType;

namespace {

constexpr int kDirectionOutput = 7;
constexpr uint8_t kRunBit = 0x01;
constexpr uint8_t kPulseStopBit = 0x20;
constexpr int kPulseMs = 300;

bool StartsWithAny(const std::string& text, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes)
        if (text.rfind(p, 0) == 0) return true;
    return false;
}

// Units with a 10-bit speed in per mille of the top speed.
bool PerMilleUnit(const std::string& type) {
    return StartsWithAny(type, {"PWM 10 bitu", "IP12", "IP15", "IP16", "PLC-IPOL", "IP21", "IP23", "IP31", "IP33",
                                "IP52", "IP161", "IP171", "IP181", "IP191"});
}

bool DaUnit(const std::string& type) { return StartsWithAny(type, {"D/A PWM", "D/A Vret18"}); }

// Ip1's output image as `byte`; a byte the unit did not take leaves the
// image at the unit's state. False then.
bool SendOutputByte(uint8_t byte) {
    if (SendOutputCommand(SendCommand, std::string(1, Glob.IpAdr) + "O0," + ByteToHex(byte), OutputByteIp1, byte) != 0)
        return false;
    OutputByteIp1 = byte;
    return true;
}

// One pulse on a bit of Ip1's outputs; false when the unit refused a byte.
bool Pulse(uint8_t bit) {
    // The pulse is active low: from an image of 0x21 the run bit sends 0x20, then 0x21 again. The
    // other bits keep their levels.
    if (!SendOutputByte(static_cast<uint8_t>(OutputByteIp1 & ~bit))) return false;
    DelayWithMessages(kPulseMs);
    if (!SendOutputByte(static_cast<uint8_t>(OutputByteIp1 | bit))) return false;
    DelayWithMessages(kPulseMs);
    return true;
}

}  // namespace

std::optional<int64_t> SpindleSpeedValue(const std::string& driveType, int32_t speed, int32_t maxSpeed,
                                         bool invert, bool running) {
    const bool perMille = PerMilleUnit(driveType);
    if (!perMille && !DaUnit(driveType)) return std::nullopt;
    if (!running) return 0;
    const int64_t full = perMille ? 1000 : 20000;
    // A unit without a top speed cannot scale one; it gets its lowest value.
    int64_t n = maxSpeed > 0 ? RoundHalfEven(static_cast<long double>(speed) * full / maxSpeed) : 0;
    if (!perMille) return n;
    // A running per-mille unit gets at least 1, because 0 is the value of a stop.
    if (n < 1) n = 1;
    if (invert) {
        // Inversion mirrors the value, so 300 becomes 700. Full speed is first taken to 999 and
        // ends as 1; mirrored directly it would become 0, the stop value.
        if (n == 1000) n = 999;
        n = std::llabs(n - 1000);
    }
    return n;
}

bool SwitchSpindleRunOutput(uint8_t request) {
    const bool on = request != 5;
    if (Glob.RVreteno[0].TwoRelaysSpindle) return PulseSpindleStartStop(on);
    // The run bit is active low as well: clearing it starts the spindle, setting it stops it.
    return SendOutputByte(on ? static_cast<uint8_t>(OutputByteIp1 & ~kRunBit) : static_cast<uint8_t>(OutputByteIp1 | kRunBit));
}

void SetSpindleDirection(bool counterClockwise) {
    const uint8_t ccwLevel = OutputSettings.SpindleCCWOnIdleOpen;
    SetSystemOutput(kDirectionOutput, counterClockwise ? ccwLevel : static_cast<uint8_t>(!ccwLevel));
}

void SendSpindleSpeed(int32_t speed, bool running) {
    const TRVreteno& v = Glob.RVreteno[0];
    const std::optional<int64_t> n = SpindleSpeedValue(SpindleDriveType, speed, v.MaxOtacky, v.InvertRpmSignal != 0, running);
    if (!n) return;
    SendUntilTaken(SendCommand, std::string(1, Glob.FrekvAdr) + "V" + std::to_string(*n));
}

bool PulseSpindleStartStop(bool start) {
    uint8_t& on = OutputStates.SpindleOn;
    if (start && !on) {
        if (!Pulse(kRunBit)) return false;
        // Set only after both halves of the pulse were taken, so a refused start can be asked
        // again.
        on = 1;
    } else if (!start && on) {
        if (!Pulse(kPulseStopBit)) return false;
        on = 0;
    }
    return true;
}

}  // namespace tolvex
