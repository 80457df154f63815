#include "job/geometry/ArcDirection.h"

#include <cmath>
#include <numbers>

#include "job/geometry/Geometry4.h"

namespace tolvex {
namespace {

constexpr long double kTwoPi = 2 * std::numbers::pi_v<long double>;
constexpr long double kSamePoint = 0.000001L;

// Start and end coincide in the active plane's two axes.
bool MeetInPlane(const AxisPos4& a, const AxisPos4& b) {
    switch (ActivePlane) {
        case 2: return std::fabs(a.X - b.X) <= kSamePoint && std::fabs(a.Z - b.Z) <= kSamePoint;
        case 3: return std::fabs(a.Y - b.Y) <= kSamePoint && std::fabs(a.Z - b.Z) <= kSamePoint;
        default: return std::fabs(a.X - b.X) <= kSamePoint && std::fabs(a.Y - b.Y) <= kSamePoint;
    }
}

// The sweep from the angles of the ends: the other way round the centre
// when the angles turn against the arc's direction.
long double SweepBetween(long double startAngle, long double endAngle, bool clockwise) {
    long double sweep = endAngle - startAngle;
    if (sweep > 0 && clockwise) sweep -= kTwoPi;
    if (sweep < 0 && !clockwise) sweep += kTwoPi;
    return sweep;
}

}  // namespace

bool ArcTurnsClockwise(bool g2, uint8_t plane) { return plane == 2 ? !g2 : g2; }

long double ArcSweep(const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre, bool clockwise) {
    if (MeetInPlane(start, end)) return clockwise ? -kTwoPi : kTwoPi;
    return SweepBetween(VectorAngle(centre, start), VectorAngle(centre, end), clockwise);
}

long double ArcSweep(const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre, bool clockwise,
                     long double startAngle) {
    if (MeetInPlane(start, end)) return clockwise ? -kTwoPi : kTwoPi;
    return SweepBetween(startAngle, VectorAngle(centre, end), clockwise);
}

}  // namespace tolvex
