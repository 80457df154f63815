#pragma once

namespace tolvex::sim {

class Unit;

// The position counters set by the program: "NX", "NY", "NZ", "NA" followed
// by a whole step count as the unit counts it (optionally signed). Anything
// else is refused with 5 and changes nothing.
void AddCounterCommands(Unit& unit);

}  // namespace tolvex::sim
