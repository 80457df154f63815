#pragma once
#include <string>

#include "unitsim/UnitSetupState.h"

namespace tolvex::sim {

class Unit;
class UnitSim;

// A spindle frequency unit of the given type (its answer to "?", such as
// "IP21 1.0" or "D/A PWM 1.0"): "V" + the speed value, 0..1000 for the
// per-mille units and 0..20000 for the D/A units; a value beyond its range
// is refused (status 5), and a type that takes no speed does not know "V".
void AddSpindleUnitCommands(Unit& unit, const std::string& type);

// Test helper, safe while the simulator is served: a copy of the unit's set-up.
UnitSetupState SetupOf(UnitSim& sim, char address);

}  // namespace tolvex::sim
