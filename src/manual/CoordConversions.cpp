/*
 * Shifts a machine point into local coordinates axis by axis: X 100 with references 80 and 5 and
 * offset 2 gives 23.
 */
#include "manual/CoordConversions.h"

#include "config/Glob.h"

namespace tolvex {

void GlobToLoc(const AxisPos4& point, AxisPos4& out) {
    const AxisPos4& g = Glob.RefBodGlob;
    const AxisPos4& l = Glob.RefBodLoc;
    const AxisPos4& o = Glob.G52Offset;
    out.X = point.X - g.X + l.X - o.X;
    out.Y = point.Y - g.Y + l.Y - o.Y;
    out.Z = point.Z - g.Z + l.Z - o.Z;
    out.A = point.A - g.A + l.A - o.A;
}

}  // namespace tolvex
