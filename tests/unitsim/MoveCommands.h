#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "unitsim/MoveState.h"

namespace tolvex::sim {

class Unit;
class UnitSim;

// Move blocks "L" and "C" (deltas X[,Y[,Z[,A]]] in steps, absent ones 0) run
// over the simulator's time at the speed of the last "V" scaled by the feed
// override "XM"; "B" is kept. "H" stops the axes over the unit's stop ramp
// (MoveState::stopMs) and, once they stand, raises the interrupt with the
// program's bit (0x10) in SR6. A block is refused as busy while the buffer
// is full, the axes are stopping or an interrupt is pending. "D" clears the
// buffer and the interrupt: the blocks behind the one under way and the held
// ones (MoveState::held) go, the axes are not stopped (a block under way runs
// on, a ramp runs out). "K", "R", "G" acknowledge the interrupt once the axes
// stand and put the held blocks aside, take them back, run them. While the
// axes move, SR6 has bit 6 set. The inputs' interrupt masks "SW0,".."SW3," arm the
// inputs: SetInputs with an enabled input reaching its active level raises
// the interrupt with that input in the cause and stops the axes over the ramp.
// Also adds the interpolator's input and register commands.
void AddMoveCommands(Unit& unit);

struct Reply;
// Takes a block of these deltas (steps as the unit counts them) into the
// buffer, or answers busy; `text` is kept in MoveState::blocks.
Reply QueueBlock(Unit& unit, const std::string& text, const std::array<int64_t, 4>& delta);

// Brings the unit's axes and planned inputs to the clock reading `nowMs`.
void AdvanceUnit(Unit& unit, long double nowMs);
// Starts the stop ramp of the running block and drops the blocks behind it;
// with `raiseInterrupt` (a halt) the interrupt comes once the axes stand.
void StopAxes(Unit& unit, bool raiseInterrupt);
// "D": the blocks waiting behind the one under way and what a stop left held
// are dropped, and the interrupt is over (also the one a halt would raise
// once the axes stand). Clearing the buffer does not stop the axes, which
// no command but a halt does over the ramp: a block under way runs on, a
// ramp runs out, and what it leaves of its block is not held.
void ClearBuffer(Unit& unit);

// Test helpers, safe while the simulator is served.
MoveState MovesOf(UnitSim& sim, char address);
void SetBufferCapacity(UnitSim& sim, char address, int capacity);
// An obstacle on axis 0..3 (X, Y, Z, A) at this place (MoveState::obstacle);
// none with nullopt (see MoveState::obstacle).
void SetObstacle(UnitSim& sim, char address, int axis, std::optional<int64_t> count);
// The time the unit's axes take to stop after a halt or an interrupt.
void SetStopRamp(UnitSim& sim, char address, int ms);

}  // namespace tolvex::sim
