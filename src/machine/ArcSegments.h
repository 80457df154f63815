#pragma once
#include "machine/AxisTypes.h"

namespace tolvex {

// The end of the first of the equal segments that cut the arc start → end
// around centre (in the plane ArcPlane) so that no chord leaves the arc by
// more than Glob.OSout. End = start is a full turn in either direction. The
// coordinate outside the plane and A come from the start point.
void ArcSegments(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, AxisPos4& next,
                 bool clockwise);

}  // namespace tolvex
