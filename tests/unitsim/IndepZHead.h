#pragma once
#include <cstdint>

namespace tolvex::sim {

class Unit;
class UnitSim;

// The torch-height head on the independent Z unit: "T1" selects the set-up,
// "VL<n>,0,0,0" limits the speed, "XA" resets the speed multiplier. Added by
// AddIndepZCommands.
void AddIndepZHeadCommands(Unit& unit);

// Material under the head: the head's CAL input (bit `calBit` of the unit's
// inputs, active at `activeLevel`) is active while the head stands at or
// below `surfaceSteps` (the unit's Z counter, 0 at the top, negative below),
// and goes away when it rises above. Crossing it raises the unit's interrupt
// as any input does under the armed masks.
void PlaceIndepZSurface(UnitSim& sim, char address, int64_t surfaceSteps, int calBit, bool activeLevel);

}  // namespace tolvex::sim
