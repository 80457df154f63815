#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// The return path of a probe cycle (ProbeRun.Path, base/runstate/ProbeRunState.h):
// the points the cycle passed, walked back from the last to the first when
// the cycle ends. The first point is the start and always stays.

void ResetPath();
// A new point: the flagged axes from the current position, the others from
// the previous point (from the current position on an empty path). False,
// and nothing stored, when the path is full.
bool PushPathPoint(bool x, bool y, bool z, bool a);
// The flagged axes of the last point from the current position (a push on
// an empty path).
void UpdateLastPathPoint(bool x, bool y, bool z, bool a);
// Drops the last point but never the start.
void DropLastPathPoint();
// Point moves to every point from the last to the first; a failed one does
// not end the walk (the next point may still be reachable), but one the
// link gave up on does: where its block left the probe is only what the
// unit read back, and no leg is reckoned from a place the path assumed.
// False then.
bool ReturnAlongPath();

// `point` = the current position + `vector` on all four axes, and back.
void VectorToTarget(const AxisPos4& vector, AxisPos4& point);
void TargetToVector(const AxisPos4& point, AxisPos4& vector);

}  // namespace tolvex
