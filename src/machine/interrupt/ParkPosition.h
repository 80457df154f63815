#pragma once
#include <cstdint>

#include "base/AxisTypes.h"

namespace tolvex {

// The park position of Ip1 (the tool-change record's Park with its UsePark
// flags) and the independent Z unit's park at 0.

// CurPosMm with the park coordinate on every axis whose UsePark flag is set.
AxisPos4 ParkTarget();
// The same in Ip1's steps from `from`: the axes that park take the park
// point's count, the others keep theirs exactly (no rounding move).
AxisSteps4 ParkSteps(const AxisSteps4& from);
// An own rotary A's count brought within one turn, its sign kept, so that
// parking does not unwind whole turns; unchanged within a turn.
int64_t AxisAWithinTurn(int64_t steps);
// X, Y and Z of CurPosMm (read by the caller) at the park target, compared
// in motor steps so that a coordinate between two steps still counts; A is
// not compared.
bool IsAtParkPosition();
// True when the independent Z unit is not used or not parked at 0, or
// reads exactly 0.
bool IsIndepZParked();
// Moves the independent Z unit to 0 when it is used and parks; false when
// the unit refused the move.
bool ParkIndepZ();
// Ip1 to the park target inside the parking mode and its PLC events; the
// result of the point move.
bool MoveToParkPosition();
// The park move of a job's end and of the interruption's Park: Ip1 to
// `target` (steps) inside the parking mode and its PLC events, each
// interrupt of the move served one level deeper and the move made again,
// until a pass ends without one. False when it ended halted.
bool ParkAtSteps(const AxisSteps4& target);

}  // namespace tolvex
