#pragma once
#include <cstdint>
#include <string_view>

#include "job/program/NcLines.h"
#include "base/AxisTypes.h"

namespace tolvex {

// The moves of the line executor, each ending the line it runs for. Each
// returns false when the line ended early (Halted, a refusal).

// G1: the target, the tangential knife or the extruder, the look-ahead,
// then "C" or "L" with "B100" and "L0" at a sharp corner and at the end.
bool WorkMove(std::string_view command, NcLine line);
// G0 in two stages at the rapid speed; `line` (the line as executed) goes to
// the communication log.
bool RapidLine(std::string_view command, std::string_view line);
// The point move's two blocks to DestSteps (MoveInTwoBlocks), leaving out
// the one whose axes stay; no wait and no position read after them.
void RapidMove();

// The extruder (A) pulled back by ExtruderPullBackDist and pushed forward by
// ExtruderPullForwardDist at their speeds.
bool ExtruderRetract();
bool ExtruderDeretract();
// The extruder (A) moved by `distance` degrees from where it stands (CurSteps)
// at `speed` with its own acceleration (AxisAAcc) and speed value, then the
// last acceleration and speed value again. Nothing is flushed before it, so
// the unit must have no open block. False when a step of it failed.
bool ExtruderPull(long double distance, long double speed);

// The end of a feed move CurSteps → DestSteps that ends at `end` (work mm):
// the look-ahead from `next` decides whether the corner there is passed ('C',
// with its block-end speed) or stopped at ('L', after "B100").
char PlanMoveEnd(NcLine next, const AxisPos4& end);

// Sends "V" (unless the unit takes the speed from its own mode) and the block
// CurSteps → DestSteps, again after an interrupt the operator continued; the
// letter is `letter`, or the corner letter at CurSteps when it is 0.
bool SendWorkBlock(char letter);

// The signed turn (degrees, -180 .. 180) from the knife's heading (A of
// `from`) to the direction of the move from → to in XY.
long double KnifeTurn(const AxisSteps4& from, const AxisSteps4& to);
// The same turn in A steps, cut towards 0.
int64_t KnifeTurnSteps(const AxisSteps4& from, const AxisSteps4& to);
// The extruder's A steps for the path from → to.
int64_t ExtruderAdvance(const AxisSteps4& from, const AxisSteps4& to);

// The path length a tool in the spindle has cut, for its service life.
void AddToolWear(long double mm);

}  // namespace tolvex
