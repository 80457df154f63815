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

// Ip2 at '1' (50 steps per mm and degree) as the homing tests home it: X
// to its origin (input 0), Z to its origin or, with `zFarEnd`, to the far
// end of its 50 mm (input 2; the unit counts Ip2's Z upwards, so Z's switch
// closes at count 0 and below, or at 2500 and above), A to the far end of its
// travel (input 3, closed from 18000 up); Y has no switch. Homing is on for
// X and A.
inline void UseIp2Homing(sim::UnitSim& sim, bool zFarEnd = false) {
    Glob.Limit[1] = {100, 100, 50, 360};
    Glob.UseRefer[1] = {1, 0, 0, 1};
    Glob.RefOrig[1] = {1, 1, zFarEnd ? uint8_t{0} : uint8_t{1}, 0};
    Glob.Vref[1] = {20, 20, 20, 30};
    Glob.RefRetreat[1] = {2, 2, 2, 2};
    Glob.RefRetract[1] = {3, 3, 3, 3};
    Glob.RefOverTravel[1] = {5, 5, 5, 5};
    Glob.InAxARefNum = 3;
    Glob.InputLevelMaskIp2 = 0x000D;
    Glob.Delay[1] = 7;
    Glob.RequireSpindleCheck = 0;
    sim::SetStopRamp(sim, '1', 50);
    sim.Edit([zFarEnd](sim::UnitSim& s) {
        const sim::ReferenceSwitch z = zFarEnd ? sim::ReferenceSwitch{0, 2, 2, 2500, 1} : sim::ReferenceSwitch{0, 2, 2, 0, -1};
        sim::AddReferenceSwitches(s.AddUnit('1'), {{0, 0, 0, 0, -1}, z, {0, 3, 3, 18000, 1}});
    });
}

}  // namespace tolvex::test
