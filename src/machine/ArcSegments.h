#pragma once
#include "machine/AxisTypes.h"

namespace tolvex {

// The end of the first of the equal segments that cut the arc start → end
// around centre (in ActivePlane) so that no chord leaves the arc by more
// than Glob.OSout. `clockwise` is the sense in the plane's own axes
// (ArcTurnsClockwise gives it for a G2 or G3 word). The arc is a full turn
// only when the end meets the start in the plane. The coordinate outside the
// plane and A come from the start point. Outside the three planes there is
// no circle to follow: the segment goes straight to the end.
void ArcSegments(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, AxisPos4& next,
                 bool clockwise);

}  // namespace tolvex
