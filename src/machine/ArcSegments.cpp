/*
 * Works out one chord of an arc: the centre is moved into the start point's plane, radius, start
 * angle and sweep are taken there, and the point one equal step along the sweep is returned.
 */
#include "machine/ArcSegments.h"

#include <cmath>

#include "app/Numbers.h"
#include "config/Glob.h"
#include "job/ArcDirection.h"
#include "job/Geometry4.h"

namespace tolvex {

void ArcSegments(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, AxisPos4& next,
                 bool clockwise) {
    next = start;
    AxisPos4 c = centre;
    switch (ActivePlane) {
        case 1: c.Z = start.Z; break;
        case 2: c.Y = start.Y; break;
        case 3: c.X = start.X; break;
        default:
            next = end;
            return;
    }
    const long double r = PlaneDistance(c, start);
    const long double a0 = VectorAngle(c, start);
    const long double sweep = ArcSweep(start, end, c, clockwise);
    // One segment covers the whole sweep when the radius is within the tolerance, which also keeps
    // a zero radius out of the division.
    int64_t n = 1;
    const long double tol = Glob.OSout;
    if (r > tol) {
        const long double x = (r - tol) / r;
        // This is twice acos(x), the angle whose chord sags by tol: radius 10 and tolerance 0.01
        // give 0.0894 rad, so a quarter turn needs 18 segments.
        const long double step = 2 * std::atan(std::sqrt(1 - x * x) / x);
        // A tolerance of zero or less would ask for endless segments.
        if (step > 0) n = TruncFloat(std::fabs(sweep / step)) + 1;
    }
    const long double a = a0 + sweep / static_cast<long double>(n);
    const long double u = r * std::cos(a), v = r * std::sin(a);
    switch (ActivePlane) {
        case 2: next.X = c.X + u; next.Z = c.Z + v; break;
        case 3: next.Y = c.Y + u; next.Z = c.Z + v; break;
        default: next.X = c.X + u; next.Y = c.Y + v; break;
    }
}

}  // namespace tolvex
