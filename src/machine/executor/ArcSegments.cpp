#include "machine/executor/ArcSegments.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "config/Glob.h"
#include "job/geometry/ArcDirection.h"
#include "job/geometry/Geometry4.h"

namespace tolvex {
namespace {

// Without the steps per mm, a tolerance still has to be finer than any arc.
constexpr long double kFallbackStepMm = 0.001L;

// The point at `angle` on the circle, other coordinates from `base`.
AxisPos4 OnCircle(const ArcChords& arc, const AxisPos4& base, long double angle) {
    AxisPos4 p = base;
    const AxisPos4& c = arc.centre;
    const long double u = arc.radius * std::cos(angle), v = arc.radius * std::sin(angle);
    switch (ActivePlane) {
        case 2: p.X = c.X + u; p.Z = c.Z + v; break;
        case 3: p.Y = c.Y + u; p.Z = c.Z + v; break;
        default: p.X = c.X + u; p.Y = c.Y + v; break;
    }
    return p;
}

// The finest chord tolerance the unit can follow: one motor step of the
// coarsest linear axis.
long double MachineStep() {
    long double step = 0;
    for (size_t a = 0; a < 3; ++a)
        if (Glob.StepsPerMmIp1[a] > 0) step = std::max(step, 1 / Glob.StepsPerMmIp1[a]);
    return step > 0 ? step : kFallbackStepMm;
}

}  // namespace

ArcChords CutArc(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, bool clockwise) {
    ArcChords arc;
    arc.centre = centre;
    switch (ActivePlane) {
        case 1: arc.centre.Z = start.Z; break;
        case 2: arc.centre.Y = start.Y; break;
        case 3: arc.centre.X = start.X; break;
        default: return arc;
    }
    arc.inPlane = true;
    arc.radius = PlaneDistance(arc.centre, start);
    arc.startAngle = VectorAngle(arc.centre, start);
    arc.sweep = ArcSweep(start, end, arc.centre, clockwise);
    // A tolerance of zero would cut no chord at all (a half circle became one
    // block through the centre); below a motor step it means nothing.
    const long double tol = std::max(Glob.OSout, MachineStep());
    if (arc.radius > tol) {
        const long double x = (arc.radius - tol) / arc.radius;
        const long double step = 2 * std::atan(std::sqrt(1 - x * x) / x);
        // A tolerance of zero or less would ask for endless segments.
        if (step > 0) arc.count = TruncFloat(std::fabs(arc.sweep / step)) + 1;
    }
    return arc;
}

AxisPos4 ArcChordEnd(const ArcChords& arc, const AxisPos4& start, const AxisPos4& end, int64_t i) {
    if (!arc.inPlane || i >= arc.count) return end;
    const long double f = static_cast<long double>(i) / static_cast<long double>(arc.count);
    AxisPos4 base = start;
    base.X += (end.X - start.X) * f;
    base.Y += (end.Y - start.Y) * f;
    base.Z += (end.Z - start.Z) * f;
    base.A += (end.A - start.A) * f;
    return OnCircle(arc, base, arc.startAngle + arc.sweep * f);
}

AxisPos4 FirstChordEnd(const ArcChords& arc, const AxisPos4& start, const AxisPos4& end) {
    if (!arc.inPlane) return end;
    return OnCircle(arc, start, arc.startAngle + arc.sweep / static_cast<long double>(arc.count));
}

void ArcSegments(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, AxisPos4& next,
                 bool clockwise) {
    next = FirstChordEnd(CutArc(start, centre, end, clockwise), start, end);
}

}  // namespace tolvex
