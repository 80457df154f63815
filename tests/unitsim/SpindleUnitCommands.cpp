/*
 * Gives a unit its version text and an optional speed command whose accepted values land in the
 * unit's set-up, and copies that set-up out under the simulator's lock.
 */
#include "unitsim/SpindleUnitCommands.h"

#include "unitsim/SimText.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {

void AddSpindleUnitCommands(Unit& unit, const std::string& type, int64_t topValue) {
    unit.version = type;
    if (topValue <= 0) return;
    unit.On("V", [topValue](Unit& u, const std::string& args) {
        int64_t n = 0;
        if (!Whole(args, n)) return Reply::Error(4);
        if (n < 0 || n > topValue) return Reply::Error(5);
        u.setup.speedValue = n;
        u.setup.speedValues.push_back(n);
        return Reply::Ok();
    });
}

UnitSetupState SetupOf(UnitSim& sim, char address) {
    // Stays at its defaults, such as speedValue -1, when no unit has the address.
    UnitSetupState state;
    sim.Edit([&](UnitSim& s) {
        if (Unit* u = s.FindUnit(address)) state = u->setup;
    });
    return state;
}

}  // namespace tolvex::sim
