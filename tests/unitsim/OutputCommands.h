#pragma once

namespace tolvex::sim {

class Unit;

// The output byte "O0," + two hex digits (active low), kept in the unit's
// io.outputs; interpolators and digital I/O units have it.
void AddOutputByteCommand(Unit& unit);

}  // namespace tolvex::sim
