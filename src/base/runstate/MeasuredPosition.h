#pragma once

#include "base/AxisTypes.h"

namespace tolvex {

// Where the machine stands as Ip1 last answered: StepsToMmIp1(LastReadSteps),
// mm. Only the machine core's position reads write it
// (machine/moves/PositionReadback.h); it lies down here so that the job's
// view can start its paths from it.
extern AxisPos4 CurPosMm;

}  // namespace tolvex
