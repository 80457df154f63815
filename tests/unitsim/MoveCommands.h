#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "unitsim/MoveState.h"

namespace tolvex::sim {

class Unit;
class UnitSim;

// Move blocks "L" and "C" (deltas X[,Y[,Z[,A]]] in steps, absent ones 0) run
// over the unit's time at the speed of the last "V" scaled by the feed
// override "XM"; "B" is kept; "H" stops at once and raises the interrupt
// with the program's bit (0x10) in SR6. A block is refused as busy while the
// buffer is full or an interrupt is pending; "D" empties the buffer. While
// a block runs, SR6 has bit 6 set. The inputs' interrupt masks "SW0,".."SW3," arm the inputs:
// SetInputs with an enabled input reaching its active level stops the moves
// and raises the interrupt with that input in the cause.
// Also adds the interpolator's input and register commands.
void AddMoveCommands(Unit& unit);

struct Reply;
// Takes a block of these deltas (steps as the unit counts them) into the
// buffer, or answers busy; `text` is kept in MoveState::blocks.
Reply QueueBlock(Unit& unit, const std::string& text, const std::array<int64_t, 4>& delta);

// Test helpers, safe while the simulator is served.
MoveState MovesOf(UnitSim& sim, char address);
void SetBufferCapacity(UnitSim& sim, char address, int capacity);

}  // namespace tolvex::sim
