#include "machine/indepz/IndepZCutHeight.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "config/Glob.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/indepz/IndepZEmulation.h"
#include "machine/IndepZState.h"
#include "machine/IndepZUnitLink.h"
#include "machine/MachineFlags.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/UnitSetup.h"

namespace tolvex {
namespace {

bool Lower() {
    const TGlob& g = Glob;
    // The descent is relative to the pierce height: run again after the
    // operator continued, it would take the torch into the sheet.
    if (IndepZAtCutHeight && IndepZTorchOn) return true;
    if (g.IndepZControl == 0) return !g.IndepZUse || IndepZLowerEmul();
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
    IndepZAtCutHeight = true;
    return IndepZWaitIdle(down);
}

}  // namespace

bool IndepZLowerToCutHeight() {
    if (Lower()) return true;
    Log.AddSysLog("Err:IndepZAxis On (down to cut height) FAILED", 6141);
    return false;
}

}  // namespace tolvex
