#include "machine/io/LaserOkSignal.h"

#include <string>

#include "base/Log.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "machine/InputWords.h"
#include "machine/OutputStates.h"
#include "machine/moves/PositionReadback.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

// The torch's unit answers within this time or is taken as not ready; a
// fixed time of the units, not a setting.
constexpr uint64_t kOkTimeoutMs = 1500;

bool OkSignal(uint16_t inputs) {
    const TGlob& g = Glob;
    return ((inputs >> (g.IndepZInOkNum & 15)) & 1u) == (g.IndepZInOkPol ? 1u : 0u);
}

}  // namespace

bool WaitLaserOkSignal() {
    if (!Glob.IndepZOKWait) return true;
    Log.AddSysLog("Sys:IndepZAxis wait for Ok signal", 0);
    const uint64_t start = GetTickCount64ms();
    const uint64_t period = Glob.IndepZInPeriod > 0 ? static_cast<uint64_t>(Glob.IndepZInPeriod) : 1;
    uint64_t elapsed = 0;
    bool firstRead = true;
    uint64_t lastRead = 0;
    bool seen = false;
    for (;;) {
        ProcessMessages();
        elapsed = GetTickCount64ms() - start;
        if (firstRead || elapsed - lastRead >= period) {
            firstRead = false;
            lastRead = elapsed;
            const uint16_t inputs = ReadInputsIndepZ();
            ReadPositionIndepZ();
            if (OkSignal(inputs)) {
                seen = true;
                break;
            }
        }
        if (elapsed > kOkTimeoutMs) break;
        SleepMs(1);
    }
    // A signal read only after the time-out came too late.
    if (!seen || elapsed > kOkTimeoutMs) {
        Log.AddSysLog("Err:IndepZAxis OK signal timeouted", 6132);
        return false;
    }
    Log.AddSysLog("Sys:IndepZAxis Ok signal in " + std::to_string(elapsed) + " ms", 0);
    OutputStates.IndepZOkSeen = 1;
    return true;
}

}  // namespace tolvex
