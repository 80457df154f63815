/*
 * Builds the set-up commands for the interpolators and the independent Z unit and sends them one
 * by one. The interpolators share InitMasks and SendAccelAndShortVector, where the send function
 * passed in selects the link and must belong to the same unit as the address. Apart from the "VN"
 * in SetSpeedModeVNIp1, a command that is not taken ends its sequence, and those accepted before
 * it are not taken back. RaiseHalt stands apart: it turns a failed PLC event into Halted or
 * HaltRequest.
 */
#include "machine/moves/UnitSetup.h"

#include <algorithm>

#include "base/AppState.h"
#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "machine/BusyResend.h"
#include "machine/Kinematics.h"
#include "machine/IndepZUnitLink.h"
#include "machine/InterruptCause.h"
#include "machine/MachineFlags.h"
#include "machine/PlcSeam.h"
#include "job/program/LoadedJob.h"

namespace tolvex {

// Starts at 0, which AccelValue never yields, so 0 cannot be mistaken for a value that was sent.
int32_t LastAccelValue = 0;
int32_t LastAccelValueIp2 = 0;
int32_t LastAccelValueIp3 = 0;

namespace {

using SendFn = uint8_t (*)(const std::string&);

std::string Cmd(char address, const std::string& text) { return std::string(1, address) + text; }

// The four mask commands in the order the unit expects them.
std::string MaskCommand(int index, uint16_t enable, uint16_t level) {
    // Indexes 0 and 1 carry the enable mask, 2 and 3 the level mask, low byte before high. Enable
    // 0x1234 with level 0x5678 gives SW0,34 then SW1,12 then SW2,78 then SW3,56.
    const uint16_t mask = index < 2 ? enable : level;
    const uint8_t byte = static_cast<uint8_t>(index % 2 == 0 ? mask & 0xFF : mask >> 8);
    return "SW" + std::to_string(index) + "," + ByteToHex(byte);
}

bool InitMasks(char address, SendFn send, uint16_t enable, uint16_t level, const char* error, int code) {
    for (int i = 0; i < 4; ++i) {
        if (send(Cmd(address, MaskCommand(i, enable, level))) != 0) {
            Log.AddSysLog(error, code);
            return false;
        }
    }
    return true;
}

int32_t AccelValue(long double accel, long double scale) {
    // Clamped in 64 bits before narrowing, so a large product ends at 10000 instead of
    // overflowing. An acceleration of 500 at scale 400 gives 200; a result that rounds to 0 or
    // below becomes 1.
    return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(accel * scale / 1000), 1, 10000));
}

// "A" and "$" of one interpolator; the short vector's number must fit `width` characters.
bool SendAccelAndShortVector(char address, SendFn send, long double accel, long double shortVector,
                             long double scale, int32_t& lastAccel, size_t width) {
    const int32_t n = AccelValue(accel, scale);
    if (send(Cmd(address, "A" + std::to_string(n))) != 0) return false;
    // Recorded before "$" is tried: the unit has this acceleration even when the short vector then
    // fails.
    lastAccel = n;
    // Unlike the acceleration, this product is not divided by 1000: 2.5 at scale 400 gives
    // "$1000". The width check comes after "A" has gone out, so a number that does not fit returns
    // false with the new acceleration already accepted.
    const int64_t m = RoundHalfEven(shortVector * scale);
    const std::string digits = std::to_string(m);
    if (m < 0 || digits.size() > width) {
        Log.AddSysLog("Err:ShortVector value does not fit ($" + digits + ")");
        return false;
    }
    return send(Cmd(address, "$" + digits)) == 0;
}

// An interpolator may still run blocks when its set-up changes: busy is
// "send again", never a refusal.
uint8_t SendIp1(const std::string& command) { return SendUntilTaken(SendCommand, command); }
uint8_t SendIp2(const std::string& command) { return SendUntilTaken(SendCommandIp2, command); }
uint8_t SendIp3(const std::string& command) { return SendUntilTaken(SendCommandIp3, command); }

}  // namespace

void ShowSpeedMode(bool vk) { Op().Show(Display::SpeedMode, vk ? "lime" : "red"); }

// The masks go to CntAdr, whereas the speed-mode commands for Ip1 go to IpAdr; both use the same
// send function.
bool InitInterruptMasksIp1() {
    return InitMasks(Glob.CntAdr, SendIp1, Glob.IntrEnableMaskIp1, Glob.InputLevelMaskIp1, "Err:Init intr sys",
                     1202);
}

bool InitInterruptMasksIp2() {
    return InitMasks(Glob.Ip2Adr, SendIp2, Glob.IntrEnableMaskIp2, Glob.InputLevelMaskIp2,
                     "Err:Init intr sys Ip2", 1203);
}

bool InitInterruptMasksIp3() {
    return InitMasks(Glob.Ip3Adr, SendIp3, Glob.IntrEnableMaskIp3, Glob.InputLevelMaskIp3,
                     "Err:Init intr sys Ip3", 1204);
}

bool InitInterruptMasksIndepZ() {
    const char address = Glob.IndepZPosAdr;
    if (!Glob.IndepZUse || address == NotUsedMarker() || address == '\0') return true;
    // The & 15 keeps the shift inside the 16-bit mask. Input 3 gives 0x0008, so SW0 carries 08 and
    // SW1 carries 00. The commands below are handed over without an address, unlike those of the
    // interpolators.
    const uint16_t enable = static_cast<uint16_t>(1u << (Glob.IndepZInRefNum & 15));
    for (int i = 0; i < 4; ++i) {
        // A busy answer means the unit took nothing: asked again, bounded.
        if (!IndepZAccepted(MaskCommand(i, enable, Glob.IndepZInputLevelMask))) {
            Log.AddSysLog("Err:IndepZ Init intr sys", 1201);
            return false;
        }
    }
    return true;
}

bool SetSpeedModeIp1() {
    const TGlob& g = Glob;
    // The mode comes from the loaded job, so the job must be in place before this call.
    const bool vk = LoadedJob.JobWithoutRotaryFeed != 0;
    if (SendIp1(Cmd(g.IpAdr, vk ? "VK" : "VN")) != 0) return false;
    // Shown once the unit has accepted the mode, so a refusal leaves the old colour standing.
    ShowSpeedMode(vk);
    return SendAccelAndShortVector(g.IpAdr, SendIp1, g.Akcelerace[0], g.ShortVector[0], g.SpeedScaleIp1,
                                   LastAccelValue, 5);
}

bool SetSpeedModeVNIp1() {
    const TGlob& g = Glob;
    SendIp1(Cmd(g.IpAdr, "VN"));
    ShowSpeedMode(false);
    // The result covers "A" and "$" alone. The rapid acceleration lands in the same LastAccelValue
    // that SetSpeedModeIp1 writes, and the short vector may have six digits here instead of five.
    return SendAccelAndShortVector(g.IpAdr, SendIp1, g.AkceleraceG0[0], g.ShortVector[0], g.SpeedScaleIp1,
                                   LastAccelValue, 6);
}

// Ip2 and Ip3 take "VN" whatever the job is, and leave the speed-mode display alone because it
// shows Ip1's mode.
bool SetSpeedModeIp2() {
    const TGlob& g = Glob;
    if (SendIp2(Cmd(g.Ip2Adr, "VN")) != 0) return false;
    return SendAccelAndShortVector(g.Ip2Adr, SendIp2, g.Akcelerace[1], g.ShortVector[1], g.SpeedScaleIp2,
                                   LastAccelValueIp2, 5);
}

bool SetSpeedModeIp3() {
    const TGlob& g = Glob;
    if (SendIp3(Cmd(g.Ip3Adr, "VN")) != 0) return false;
    return SendAccelAndShortVector(g.Ip3Adr, SendIp3, g.Akcelerace[2], g.ShortVector[2], g.SpeedScaleIp3,
                                   LastAccelValueIp3, 5);
}

void RaiseHalt(int event) {
    if (event == -1) return;
    const bool quit = PlcEventProps(event).Quit != 0;
    // The first halt keeps its cause: while a request is pending, another event that does not quit
    // changes nothing. One that quits still gets through, because it has to set Halted.
    if (HaltRequest && !quit) return;
    // The operator learns why the machine stopped: the log names the event,
    // and so do the interruption dialog that serves the halt and the early
    // end of a job it ends.
    const std::string cause = TrimRight(PlcEventLabel(event));
    // Set for both kinds of event, while HaltCause below is written only with a halt request. A
    // quitting event therefore leaves the cause of a pending request as it was.
    HaltEventCause = cause;
    Log.AddSysLog("Err:PlcEvent " + cause + " FAILED, machine halted", 0);
    if (quit) {
        Halted = true;
        return;
    }
    HaltRequest = true;
    HaltCause = cause;
    Log.AddSysLog("Sys:Flag HALT", 0);
}

void MsgText(int event, std::string& text) { text = PlcEventLabel(event); }

}  // namespace tolvex
