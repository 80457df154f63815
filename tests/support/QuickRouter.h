#pragma once
#include "config/Glob.h"

namespace tolvex::test {

// A small, quick router on Ip1, so that every move lasts only a few of the
// program's busy pauses: 100 steps per mm on X and Y, 200 on Z, 10 per
// degree on A; corners sharper than 45° stop, a start-stop speed of
// 20 mm/s, the block-end speed resent beyond 10 %, chords within 0.01 mm;
// the position, index and I/O polls far apart.
inline void UseQuickRouter() {
    TGlob& g = Glob;
    g.StepsPerMmIp1 = {100, 100, 200, 10};
    g.AxisMaxSpeedIp1 = {1000, 1000, 500, 3600};
    g.MinFeedIp1 = 0.01L;
    g.MinSpeedValue = 1;
    g.MaxSpeedValue = 1000000;
    g.SpeedScaleIp1 = 100;
    g.DefaultRychloposuv = 500;
    g.DefaultPosuv = 100;
    g.PositionInterval = g.IndexComInterval = g.AIoTimer = 1000000;
    g.MezniUhel[0] = 45;
    g.StartStop[0] = {20, 20, 20, 20};
    g.VelMaxChange = 10;
    g.OSout = 0.01L;
    g.VmaxR1[0] = 10;
}

}  // namespace tolvex::test
