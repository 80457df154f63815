/*
 * Converts the top speeds of each interpolator to steps with that unit's own conversion, builds
 * one text command behind the unit's address character and sends it over the unit's own send
 * function. The result is true only when the final answer code is 0.
 */
#include "machine/moves/VelocityLimits.h"

#include <string>

#include "comm/link/SendCommand.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "machine/BusyResend.h"
#include "machine/Kinematics.h"

namespace tolvex {
namespace {

AxisPos4 Pos(const Axis4& v) { return {v[0], v[1], v[2], v[3]}; }

// Steps of 8000, 8000, 4000 and 1000 give "VL8000,8000,4000,1000".
std::string Limits(const AxisSteps4& s) {
    return "VL" + std::to_string(s.X) + "," + std::to_string(s.Y) + "," + std::to_string(s.Z) + "," + std::to_string(s.A);
}

bool Fitted(char address) { return address >= '0' && address <= '7'; }

}  // namespace

bool SetVelocityLimits() {
    AxisSteps4 s = MmToStepsIp1(Pos(Glob.AxisMaxSpeedIp1));
    // Replaced after the conversion, so MaxSpeedValue goes out as it stands and is not scaled from
    // mm.
    if (AxisAFollowsAnother(AxisATypeInUse())) s.A = Glob.MaxSpeedValue;
    // A busy Ip1 takes the limits once its buffer has room.
    return SendUntilTaken(SendCommand, std::string(1, Glob.IpAdr) + Limits(s)) == 0;
}

bool SetVelocityLimitsIp2() {
    if (!Fitted(Glob.Ip2Adr)) return true;
    const std::string limits = Limits(MmToStepsIp2(Pos(Glob.AxisMaxSpeedIp2)));
    return SendUntilTaken(SendCommandIp2, std::string(1, Glob.Ip2Adr) + limits) == 0;
}

bool SetVelocityLimitsIp3() {
    if (!Fitted(Glob.Ip3Adr)) return true;
    const std::string limits = Limits(MmToStepsIp3(Pos(Glob.AxisMaxSpeedIp3)));
    return SendUntilTaken(SendCommandIp3, std::string(1, Glob.Ip3Adr) + limits) == 0;
}

}  // namespace tolvex
