#include "job/geometry/Geometry4.h"

#include <cmath>
#include <numbers>

namespace tolvex {

uint8_t ActivePlane = 1;

namespace {

// The plane's (u, v) of a point, for a point that is written and one that is
// only read.
template <class Point, class Coord>
bool PlaneRefs(Point& p, Coord*& u, Coord*& v) {
    switch (ActivePlane) {
        case 1: u = &p.X, v = &p.Y; return true;
        case 2: u = &p.X, v = &p.Z; return true;
        case 3: u = &p.Y, v = &p.Z; return true;
        default: return false;
    }
}

}  // namespace

bool PlaneAxisRefs(AxisPos4& p, long double*& u, long double*& v) { return PlaneRefs(p, u, v); }

bool PlaneCoords(const AxisPos4& p, long double& u, long double& v) {
    const long double *pu = nullptr, *pv = nullptr;
    if (!PlaneRefs(p, pu, pv)) return false;
    u = *pu;
    v = *pv;
    return true;
}

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kHalfPi = kPi / 2;
constexpr long double kThreeHalfPi = 3 * kPi / 2;
constexpr long double kTwoPi = 2 * kPi;
constexpr long double kSnap = 1e-15L;
constexpr long double kCoincide = 1e-6L;

void SetPlaneCoords(AxisPos4& p, long double u, long double v) {
    long double *pu = nullptr, *pv = nullptr;
    if (!PlaneRefs(p, pu, pv)) return;
    *pu = u;
    *pv = v;
}

// The arctangent of a ratio of magnitudes. The arctangent of 0 is 0 (of
// either sign, exactly, as the library gives it): a vector along an axis,
// as many arcs start and end, needs no call.
long double RatioAtan(long double t) { return t == 0 ? t : std::atan(t); }

// Counterclockwise direction of (du, dv), built from the first-quadrant angle
// so that the axis directions come out as exact multiples of π/2.
long double QuadrantAngle(long double du, long double dv) {
    long double a;
    if (std::fabs(du) <= std::fabs(dv)) {
        a = kHalfPi - RatioAtan(std::fabs(du) / std::fabs(dv));
    } else {
        a = RatioAtan(std::fabs(dv) / std::fabs(du));
    }
    if (du < 0) a = kPi - a;
    if (dv < 0) a = kTwoPi - a;
    return a;
}

// The last few directions worked out. A program's arc asks for the same
// two (centre to start, centre to end) for the preview's sweep, its mid
// point and the extents' sweep, and the arctangent in 80 bits costs more
// than the rest of the arc: each is worked out once. The direction depends on the
// differences alone, and 0 and -0 give the same one (only their magnitude
// and whether they are below 0 count), so values that compare equal may
// share an entry. A NaN never does.
struct KnownDirection {
    long double du = 0, dv = 0, angle = 0;
};
constexpr unsigned kKnownDirections = 2;
thread_local KnownDirection knownDirections[kKnownDirections];
thread_local unsigned nextDirection = 0;

long double DirectionAngle(long double du, long double dv) {
    if (std::fabs(du) <= kCoincide && std::fabs(dv) <= kCoincide) return 0;
    for (const KnownDirection& k : knownDirections)
        if (k.du == du && k.dv == dv) return k.angle;
    long double a = QuadrantAngle(du, dv);
    NormalizeAngle(a);
    KnownDirection& k = knownDirections[nextDirection++ % kKnownDirections];
    k.du = du;
    k.dv = dv;
    k.angle = a;
    return a;
}

}  // namespace

AxisPos4 XYToPoint(const PointXY& p) { return {p.x, p.y, 0, 0}; }

PointXY PointToXY(const AxisPos4& p) { return {p.X, p.Y}; }

void UnpackSegment(const PlineSegment& seg, long double& angle, AxisPos4& end) {
    angle = seg.angle;
    end = {seg.x, seg.y, 0, 0};
}

PlineSegment PackSegment(const AxisPos4& end, long double angle) { return {angle, end.X, end.Y}; }

AxisPos4 CopyPointXYZ(const AxisPos4& p) { return {p.X, p.Y, p.Z, 0}; }

void UnpackSegment3D(const Pline3DSegment& seg, long double& angle, AxisPos4& end) {
    angle = seg.angle;
    end = {seg.x, seg.y, seg.z, 0};
}

Pline3DSegment PackSegment3D(const AxisPos4& end, long double angle) { return {angle, end.X, end.Y, end.Z}; }

void NormalizeAngle(long double& angle) {
    // One turn at most, as the callers only ever pass angles near the range.
    if (angle >= kTwoPi) angle -= kTwoPi;
    if (angle < 0) angle += kTwoPi;
    if (std::fabs(angle) < kSnap) {
        angle = 0;
    } else if (std::fabs(angle - kHalfPi) < kSnap) {
        angle = kHalfPi;
    } else if (std::fabs(angle - kPi) < kSnap) {
        angle = kPi;
    } else if (std::fabs(angle - kThreeHalfPi) < kSnap) {
        angle = kThreeHalfPi;
    } else if (std::fabs(angle - kTwoPi) < kSnap) {
        angle = 0;
    }
}

long double VectorAngle(const AxisPos4& from, const AxisPos4& to) {
    long double fu, fv, tu, tv;
    if (!PlaneCoords(from, fu, fv) || !PlaneCoords(to, tu, tv)) return 0;
    return DirectionAngle(tu - fu, tv - fv);
}

long double VectorAngleXY(const AxisPos4& from, const AxisPos4& to) {
    return DirectionAngle(to.X - from.X, to.Y - from.Y);
}

PlaneDirections PlaneAngles(const AxisPos4& from, const AxisPos4& to) {
    const long double dx = to.X - from.X, dy = to.Y - from.Y, dz = to.Z - from.Z;
    PlaneDirections d;
    if (std::fabs(dx) <= kCoincide && std::fabs(dy) <= kCoincide && std::fabs(dz) <= kCoincide) return d;
    // A pair of zeros has no direction (and would divide 0 by 0).
    auto direction = [](long double du, long double dv) {
        if (du == 0 && dv == 0) return static_cast<long double>(0);
        long double a = QuadrantAngle(du, dv);
        NormalizeAngle(a);
        return a;
    };
    d.xy = direction(dx, dy);
    d.xz = direction(dx, dz);
    d.yz = direction(dy, dz);
    return d;
}

bool PointsEqual(const AxisPos4& a, const AxisPos4& b) {
    return std::fabs(a.X - b.X) <= kCoincide && std::fabs(a.Y - b.Y) <= kCoincide &&
           std::fabs(a.Z - b.Z) <= kCoincide && std::fabs(a.A - b.A) <= kCoincide;
}

long double PlaneDistance(const AxisPos4& a, const AxisPos4& b) {
    long double au, av, bu, bv;
    if (!PlaneCoords(a, au, av) || !PlaneCoords(b, bu, bv)) return 0;
    const long double du = bu - au, dv = bv - av;
    return std::sqrt(du * du + dv * dv);
}

long double Distance3D(const AxisPos4& a, const AxisPos4& b) {
    const long double dx = b.X - a.X, dy = b.Y - a.Y, dz = b.Z - a.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The rounded root of a sum of squares is never below the root of one of
// them, and sqrt(x * x) is |x| exactly in binary floating point: an axis
// farther apart than the limit decides as the full distance would.
bool WithinDistance3D(const AxisPos4& a, const AxisPos4& b, long double limit) {
    return WithinDistance3D(a, b.X, b.Y, b.Z, limit);
}

long double CornerCosine(const AxisSteps4& prev, const AxisSteps4& corner, const AxisSteps4& next) {
    auto squared = [](const AxisSteps4& p, const AxisSteps4& q) {
        const long double dx = static_cast<long double>(p.X) - static_cast<long double>(q.X);
        const long double dy = static_cast<long double>(p.Y) - static_cast<long double>(q.Y);
        const long double dz = static_cast<long double>(p.Z) - static_cast<long double>(q.Z);
        return dx * dx + dy * dy + dz * dz;
    };
    const long double a = squared(prev, corner);
    const long double b = squared(corner, next);
    const long double d = squared(prev, next);
    if (b <= kCoincide || a <= kCoincide) return 0;
    return (a + b - d) / (2 * std::sqrt(a * b));
}

void ArcFromChord(const AxisPos4& start, const AxisPos4& end, long double angle, AxisPos4& centre,
                  long double& radius) {
    radius = PlaneDistance(start, end) / (2 * std::sin(std::fabs(angle) / 2));
    long double su, sv;
    if (!PlaneCoords(start, su, sv)) return;
    const long double turn = (kPi - std::fabs(angle)) / 2;
    const long double chord = VectorAngle(start, end);
    const long double direction = angle > 0 ? chord + turn : chord - turn;
    SetPlaneCoords(centre, su + radius * std::cos(direction), sv + radius * std::sin(direction));
}

AxisPos4 PointOnCircle(const AxisPos4& base, const AxisPos4& centre, long double radius, long double angle) {
    // One reduction of the angle for both: the library's sine and cosine
    // each reduce it by π/2 in many steps, and its sincos gives their very
    // values. The preview and the extents both ask for an arc's mid point,
    // and arcs along the axes (a pocket's half loops) have the same mid
    // angle, one arc in two: the last two angles' are kept. A zero angle,
    // whose sine keeps its sign, is never found among them.
    struct KnownAngle {
        long double angle = 0, sine = 0, cosine = 1;
    };
    thread_local KnownAngle known[2];
    thread_local unsigned next = 0;
    for (const KnownAngle& k : known)
        if (angle == k.angle && angle != 0) return PointOnCircle(base, centre, radius, k.cosine, k.sine);
    KnownAngle& k = known[next++ % 2];
    ::sincosl(angle, &k.sine, &k.cosine);
    k.angle = angle;
    return PointOnCircle(base, centre, radius, k.cosine, k.sine);
}

AxisPos4 PointOnCircle(const AxisPos4& base, const AxisPos4& centre, long double radius, long double cosAngle,
                       long double sinAngle) {
    AxisPos4 p = base;
    long double cu, cv;
    if (PlaneCoords(centre, cu, cv)) SetPlaneCoords(p, cu + radius * cosAngle, cv + radius * sinAngle);
    return p;
}

long double StartRadiusAngle(const AxisPos4& start, const AxisPos4& end, long double angle) {
    long double a = angle > 0 ? VectorAngle(start, end) - (angle + kPi) / 2 : VectorAngle(start, end) - (angle - kPi) / 2;
    NormalizeAngle(a);
    return a;
}

long double EndRadiusAngle(const AxisPos4& start, const AxisPos4& end, long double angle) {
    long double a = angle > 0 ? VectorAngle(start, end) + (angle - kPi) / 2 : VectorAngle(start, end) + (angle + kPi) / 2;
    NormalizeAngle(a);
    return a;
}

}  // namespace tolvex
