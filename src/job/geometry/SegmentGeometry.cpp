/*
 * Measures straight segments and arcs in the active plane. Coordinates are read and moved through
 * PlaneAxisRefs, so the same formulas serve whichever plane it resolves. ArcMidpoint, PointToArc
 * and ArcBounds first recover centre and radius with ArcFromChord, then work with radius
 * directions, which ArcSweep puts in counterclockwise order and InSweep tests.
 */
#include "job/geometry/SegmentGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "job/geometry/Geometry4.h"

namespace tolvex {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kTwoPi = 2 * kPi;
constexpr long double kTol = SegmentTolerance;

// The angle brought into [0, 2π) whatever its size.
long double Wrap2Pi(long double a) {
    // fmod keeps the sign of its input and leaves less than one turn, so one added turn is enough:
    // -5π/2 becomes -π/2, then 3π/2.
    a = std::fmod(a, kTwoPi);
    if (a < 0) a += kTwoPi;
    return a;
}

}  // namespace

long double PlaneU(const AxisPos4& p) {
    // PlaneAxisRefs hands out writable pointers into its argument, so a copy stands in for the
    // const point.
    AxisPos4 q = p;
    long double *u = nullptr, *v = nullptr;
    return PlaneAxisRefs(q, u, v) ? *u : 0;
}

long double PlaneV(const AxisPos4& p) {
    AxisPos4 q = p;
    long double *u = nullptr, *v = nullptr;
    return PlaneAxisRefs(q, u, v) ? *v : 0;
}

AxisPos4 PolarPoint(const AxisPos4& from, long double angle, long double length) {
    AxisPos4 p = from;
    long double *u = nullptr, *v = nullptr;
    if (!PlaneAxisRefs(p, u, v)) return p;
    *u += length * std::cos(angle);
    *v += length * std::sin(angle);
    return p;
}

bool InSweep(long double direction, long double from, long double to) {
    // Both angles are measured counterclockwise from `from`, so a sweep across 0 needs no case of
    // its own: from 350° to 10° the span is 20°, and direction 5° has offset 15°. An offset just
    // under a full turn is a direction a hair before `from`.
    const long double offset = Wrap2Pi(direction - from);
    const long double span = Wrap2Pi(to - from);
    return offset <= span + kTol || offset >= kTwoPi - kTol;
}

void ArcSweep(const AxisPos4& start, const AxisPos4& end, long double angle, long double& from, long double& to) {
    from = StartRadiusAngle(start, end, angle);
    to = EndRadiusAngle(start, end, angle);
    if (angle < 0) std::swap(from, to);
}

long double ArcPartAngle(long double angle, long double fromDir, long double toDir) {
    long double part = angle > 0 ? Wrap2Pi(toDir - fromDir) : Wrap2Pi(fromDir - toDir);
    const long double whole = std::fabs(angle);
    // For a quarter arc from 0, a toDir of -1e-9 wraps to almost 2π and is held to 0, while π/2 +
    // 1e-9 is held to π/2.
    if (part > whole) part = (kTwoPi - part < part - whole) ? 0 : whole;
    return angle > 0 ? part : -part;
}

AxisPos4 ArcMidpoint(const AxisPos4& start, const AxisPos4& end, long double angle) {
    AxisPos4 centre = start;
    long double radius = 0;
    ArcFromChord(start, end, angle, centre, radius);
    return PolarPoint(centre, StartRadiusAngle(start, end, angle) + angle / 2, radius);
}

bool PointToLine(const AxisPos4& p, const AxisPos4& a, const AxisPos4& b, long double& distance, AxisPos4& foot) {
    const long double alpha = VectorAngle(a, b);
    const long double beta = VectorAngle(a, p);
    const long double c = PlaneDistance(a, p);
    distance = std::fabs(c * std::sin(beta - alpha));
    // With a = (0,0), b = (10,0) and p = (3,4), c is 5, the distance 4 and the foot (3,0).
    const long double along = c * std::cos(beta - alpha);
    foot = PolarPoint(a, alpha, along);
    return along >= -kTol && along <= PlaneDistance(a, b) + kTol;
}

bool PointToArc(const AxisPos4& p, const AxisPos4& start, const AxisPos4& end, long double angle,
                long double& distance, AxisPos4& foot) {
    AxisPos4 centre = start;
    long double radius = 0;
    ArcFromChord(start, end, angle, centre, radius);
    const long double direction = VectorAngle(centre, p);
    foot = PolarPoint(centre, direction, radius);
    distance = PlaneDistance(foot, p);
    long double from, to;
    ArcSweep(start, end, angle, from, to);
    return InSweep(direction, from, to);
}

void ArcBounds(const AxisPos4& start, const AxisPos4& end, long double angle, AxisPos4& min, AxisPos4& max) {
    min = start;
    max = start;
    for (long double AxisPos4::*slot : {&AxisPos4::X, &AxisPos4::Y, &AxisPos4::Z, &AxisPos4::A}) {
        min.*slot = std::min(start.*slot, end.*slot);
        max.*slot = std::max(start.*slot, end.*slot);
    }
    long double *minU = nullptr, *minV = nullptr, *maxU = nullptr, *maxV = nullptr;
    if (!PlaneAxisRefs(min, minU, minV) || !PlaneAxisRefs(max, maxU, maxV)) return;
    AxisPos4 c = start;
    long double r = 0;
    ArcFromChord(start, end, angle, c, r);
    const long double cu = PlaneU(c), cv = PlaneV(c);
    long double s, e;
    ArcSweep(start, end, angle, s, e);
    // The sweep passes direction 0 and covers [s, 2π) and [0, e], so a quadrant direction is on it
    // when either part holds it: hence || here and && below.
    if (e <= s) {
        *maxU = cu + r;
        if (s <= kPi / 2 || e >= kPi / 2) *maxV = cv + r;
        if (s <= kPi || e >= kPi) *minU = cu - r;
        if (s <= 3 * kPi / 2 || e >= 3 * kPi / 2) *minV = cv - r;
    } else {
        if (s <= kPi / 2 && kPi / 2 <= e) *maxV = cv + r;
        if (s <= kPi && kPi <= e) *minU = cu - r;
        if (s <= 3 * kPi / 2 && 3 * kPi / 2 <= e) *minV = cv - r;
    }
}

}  // namespace tolvex
