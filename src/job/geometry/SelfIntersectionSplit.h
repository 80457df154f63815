#pragma once
#include "job/geometry/Entities.h"

namespace tolvex {

namespace TEnPline {
// Cuts the loops that the polyline forms where it crosses itself into
// polylines of their own, linked right after it in its list (`tail` is the
// list's tail), each with its orientation, and shortens the polyline to what
// is left. True when anything was cut; the polyline's orientation is then
// computed again.
bool SplitAtSelfIntersections(PlineEntity* pline, EntityRecord*& tail);
}  // namespace TEnPline

}  // namespace tolvex
