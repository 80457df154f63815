#pragma once
#include "config/Glob.h"
#include "machine/homing/Homing.h"
#include "stats/StatsInit.h"
#include "stats/StatsRecord.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/ReferenceSwitches.h"
#include "unitsim/UnitSim.h"

namespace tolvex::test {

// The router the homing tests home: X, Y and Z of Ip1 search their switches
// (inputs 0, 1, 2) at the origin of the counters, X and Y at the low end, Z
// at the top (the unit counts Z downwards); A does not home. The axes stop
// over 50 ms after a switch trips. No homing runs yet and the statistics
// start again, their histories sized as the start-up leaves them.
inline void UseHomingRouter(sim::UnitSim& sim) {
    Glob.Limit[0] = {200, 100, -50, 360};
    Glob.UseRefer[0] = {1, 1, 1, 0};
    Glob.RefOrig[0] = {1, 1, 1, 1};
    Glob.Vref[0] = {20, 20, 10, 30};
    Glob.RefRetreat[0] = {2, 2, 2, 2};
    Glob.RefRetract[0] = {3, 3, 3, 3};
    Glob.RefOverTravel[0] = {5, 5, 5, 5};
    Glob.InAxARefNum = 3;
    Glob.InputLevelMaskIp1 = 0x000F;
    Glob.Delay[0] = 5;
    Glob.RequireSpindleCheck = 0;
    HomingRunning = false;
    Rstatistic = TRstatistic{};
    SizeStatisticArrays(Rstatistic);
    sim::SetStopRamp(sim, '0', 50);
}

// The router's switches of X, Y and Z.
inline void AddRouterSwitches(sim::UnitSim& sim) {
    sim.Edit([](sim::UnitSim& s) {
        sim::AddReferenceSwitches(s.AddUnit('0'), {{0, 0, 0, 0, -1}, {0, 1, 1, 0, -1}, {0, 2, 2, 0, -1}});
    });
}

}  // namespace tolvex::test
