#pragma once
#include "unitsim/InterpolatorState.h"

namespace tolvex::sim {

class Unit;
class UnitSim;

// The interpolator's position, status and set-up commands: "P4", "P" (the
// independent Z unit's read), "@", "SW0,".."SW3,", "VK", "VN", "A", "$".
// The values a set-up command accepts are kept in the unit's state.
void AddInterpolatorCommands(Unit& unit);

// Test helpers, safe while the simulator is served.
// Places the axes at these counts as the unit counts them (Z opposite to
// the program's): the counters read where the axes stand.
void SetCounts(UnitSim& sim, char address, const InterpolatorState::Counts& counts);
// The counters pass through these before they stand still (one per position answer).
void QueueMotion(UnitSim& sim, char address, const InterpolatorState::Counts& counts);
// A copy of the unit's state.
InterpolatorState StateOf(UnitSim& sim, char address);

}  // namespace tolvex::sim
