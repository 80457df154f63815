#pragma once
#include <cstdint>
#include <string>

#include "unitsim/UnitSetupState.h"

namespace tolvex::sim {

class Unit;
class UnitSim;

// A spindle frequency unit: it answers "?" with its type ("IP21 1.0",
// "D/A PWM 1.0") and takes "V" + a speed value from 0 up to the top value of
// its speed output (1000 for a 10-bit PWM output in per mille, 20000 for the
// D/A output); a value beyond it is refused (status 5). A unit without a
// speed output (top value 0) does not know "V". The unit's range is part of
// what the machine is made of, never derived from the type's name: the
// program's reading of the name is what the simulator checks.
void AddSpindleUnitCommands(Unit& unit, const std::string& type, int64_t topValue);

// Test helper, safe while the simulator is served: a copy of the unit's set-up.
UnitSetupState SetupOf(UnitSim& sim, char address);

}  // namespace tolvex::sim
