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

}  // namespace

bool ArcTurnsClockwise(bool g2, uint8_t plane) { return plane == 2 ? !g2 : g2; }

long double ArcSweep(const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre, bool clockwise) {
    if (MeetInPlane(start, end)) return clockwise ? -kTwoPi : kTwoPi;
    return ArcSweepFrom(VectorAngle(centre, start), start, end, centre, clockwise);
}

long double ArcSweepFrom(long double startAngle, const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre,
                         bool clockwise) {
    if (MeetInPlane(start, end)) return clockwise ? -kTwoPi : kTwoPi;
    long double sweep = VectorAngle(centre, end) - startAngle;
    if (sweep > 0 && clockwise) sweep -= kTwoPi;
    if (sweep < 0 && !clockwise) sweep += kTwoPi;
    return sweep;
}

}  // namespace tolvex
