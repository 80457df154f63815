#include "machine/io/OutputsOff.h"

#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "config/records/OutputSettings.h"
#include "machine/SpindleSeam.h"
#include "machine/io/IpOutputs.h"

namespace tolvex {

bool OutputsOffLogged(const std::string& who) {
    const uint8_t disable = OutputSettings.AxisDisableAlter;
    const bool halted = Halted;
    bool ok = true;
    // One output that did not go off must not leave the others on: a laser
    // or a coolant pump running at a stopped machine is the worse fault.
    const auto off = [&ok, &who](const char* name, bool (*step)()) {
        Halted = false;
        if (step() && !Halted) return;
        ok = false;
        Log.AddSysLog("Err:" + who + " " + name + " off FAILED");
    };
    off("Spindle", [] { return SpindleControl(SpindleOff, 0); });
    if (disable != kIntrDisableOnCoolant) off("Coolant", SetCoolantOff);
    if (disable != kIntrDisableOnLaser) off("Laser", SetLaserOff);
    if (disable != kIntrDisableOnAirblow) off("Airblow", SetAirblowOff);
    Halted = halted || !ok;
    return !Halted;
}

}  // namespace tolvex
