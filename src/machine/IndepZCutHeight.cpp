#include "machine/IndepZCutHeight.h"

#include <algorithm>
#include <string>

#include "app/Log.h"
#include "app/Operator.h"
#include "config/Glob.h"
#include "machine/IndepZLink.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/PositionReadback.h"
#include "machine/StopButton.h"
#include "machine/UnitSetup.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

// Waits with "L0" until the unit is idle, bounded by the move's time at
// traverse speed and 10 s more.
bool WaitIdle(long double distanceMm) {
    const long double speed = Glob.IndepZVMax > 0 ? Glob.IndepZVMax : 1;
    const uint64_t bound = static_cast<uint64_t>((distanceMm < 0 ? -distanceMm : distanceMm) / speed * 1000) + 10000;
    const uint64_t start = GetTickCount64ms();
    for (;;) {
        if (StopButtonPressed() || Halted) return false;
        ReadPositionIndepZ();
        ProcessMessages();
        if (IndepZAccepted("L0")) return true;
        if (GetTickCount64ms() - start > bound) {
            Halted = true;
            return false;
        }
        SleepMs(1);
    }
}

bool Lower() {
    const TGlob& g = Glob;
    if (g.IndepZControl == 0) return false;
    const int64_t s = std::min<int64_t>(IndepZSpeedValue(g.IndepZVMax), g.MaxSpeedValue);
    if (g.IndepZControl == 1 && !IndepZAccepted("V" + std::to_string(s))) return false;
    if (Halted) return false;
    LastSpeedValue = s;
    InitInterruptMasksIp1();
    if (g.IndepZControl == 1) InitInterruptMasksIndepZ();
    if (Halted) return false;
    if (g.IndepZControl != 1) return true;
    ReadPositionIndepZ();
    // Down from the pierce height to the cut height: both are measured from
    // where the CAL signal went away.
    const long double down = g.IndepZCutHeightEmul - g.IndepZCalRetract;
    if (!IndepZAccepted("L" + std::to_string(IndepZSteps(down)))) return false;
    return WaitIdle(down);
}

}  // namespace

bool IndepZLowerToCutHeight() {
    if (Lower()) return true;
    Log.AddSysLog("Err:IndepZAxis On (down to cut height) FAILED", 6141);
    return false;
}

}  // namespace tolvex
