#include "machine/ArcSegments.h"

#include <cmath>
#include <numbers>

#include "app/Numbers.h"
#include "config/Glob.h"
#include "job/PlaneGeometry.h"

namespace tolvex {

void ArcSegments(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, AxisPos4& next,
                 bool clockwise) {
    constexpr long double twoPi = 2 * std::numbers::pi_v<long double>;
    if (ArcPlane == 0) ArcPlane = 1;
    AxisPos4 c = centre;
    next = start;
    switch (ArcPlane) {
        case 2: c.Y = start.Y; break;
        case 3: c.X = start.X; break;
        default: c.Z = start.Z; break;
    }
    const long double r = PlaneDistance(c, start);
    const long double a0 = VectorAngle(c, start);
    long double sweep = VectorAngle(c, end) - a0;
    if (std::fabs(sweep) < 1e-6L) {
        // A full circle turns once in its own direction; the counter-clockwise
        // one must not collapse to no turn at all.
        sweep = clockwise ? -twoPi : twoPi;
    } else if (sweep > 0 && clockwise) {
        sweep -= twoPi;
    } else if (sweep < 0 && !clockwise) {
        sweep += twoPi;
    }
    int64_t n = 1;
    const long double tol = Glob.OSout;
    if (r > tol) {
        const long double x = (r - tol) / r;
        const long double step = 2 * std::atan(std::sqrt(1 - x * x) / x);
        // A tolerance of zero or less would ask for endless segments.
        if (step > 0) n = TruncFloat(std::fabs(sweep / step)) + 1;
    }
    const long double a = a0 + sweep / static_cast<long double>(n);
    const long double u = r * std::cos(a), v = r * std::sin(a);
    switch (ArcPlane) {
        case 2: next.X = c.X + u; next.Z = c.Z + v; break;
        case 3: next.Y = c.Y + u; next.Z = c.Z + v; break;
        default: next.X = c.X + u; next.Y = c.Y + v; break;
    }
}

}  // namespace tolvex
