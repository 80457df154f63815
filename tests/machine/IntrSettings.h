#pragma once
#include "config/Glob.h"

namespace tolvex::test {

// The interrupt settings of the router the interrupt tests cut with: input 3
// of Ip1 interrupts at its high level; interrupted, Z lifts to 5 mm above the
// work origin at -12 mm and, on Continue, comes back rapid to 1 mm above the
// point, then at the feed. Z travels down to -50 mm.
inline void UseRouterInterrupts() {
    Glob.OnIntrUp = 1;
    Glob.IntrRetractToMcs = 0;
    Glob.IntrRetractWcs = 5;
    Glob.IntrAproachDist = 1;
    Glob.RefBodGlob = {0, 0, -12, 0};
    Glob.IntrEnableMaskIp1 = 0x0008;
    Glob.InputLevelMaskIp1 = 0x0008;
    Glob.Limit[0] = {500, 500, -50, 360};
}

}  // namespace tolvex::test
