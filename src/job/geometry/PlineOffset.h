#pragma once
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"

namespace tolvex {

// The layer of the offset's results; not a tool layer.
constexpr uint8_t OffsetLayer = 68;

namespace TEnPline {
// The closed polyline at `distance` from the closed polyline on one side
// (inward or outward), its self-intersections cut away, as the only record
// of a new list on the offset layer. An empty list when the polyline is
// open, too small for the inward distance, or when no single loop is left.
EntityList OffsetClosedPline(PlineEntity& pline, bool inward, long double distance);
}  // namespace TEnPline

}  // namespace tolvex
