#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// The minimum and maximum of every axis over NcLineList, in machine
// coordinates (Z with the length correction of the tool in use) or in work
// coordinates. False when the program's first motion is an arc or a linear
// move without all of X, Y and Z (its start is then unknown), and when no
// motion was measured at all.
bool ComputeProgramExtents(bool machineCoords, AxisPos4& minimum, AxisPos4& maximum);

// Widens the box by an arc from start to end about centre in the active
// plane, turning clockwise in the plane's own axes when `clockwise`
// (ArcTurnsClockwise), the plane's third axis and A taken at the ends.
void AddArcBox(const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre, bool clockwise,
               AxisPos4& minimum, AxisPos4& maximum);

}  // namespace tolvex
