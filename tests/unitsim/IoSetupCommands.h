#pragma once

namespace tolvex::sim {

class Unit;

// A digital I/O unit's set-up bytes "SW0,".."SW7," + two hex digits, kept
// in its set-up state (SetupOf).
void AddDioSetupCommands(Unit& unit);

}  // namespace tolvex::sim
