/*
 * Finds the common points of two segments by kind: line with line, line with arc, arc with arc.
 * SegmentsIntersect picks the routine from the two angles. Lines are solved in a frame along the
 * first one (LineFrame), arcs through centre, radius and InSweep. Candidates are accepted within
 * the tolerance, near-equal ones are merged, and a pair is put into the promised order last where
 * the calculation does not already yield it.
 */
#include "job/geometry/SegmentIntersect.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "job/geometry/Geometry4.h"
#include "job/geometry/SegmentGeometry.h"

namespace tolvex {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kTol = SegmentTolerance;

// The angle brought into (−π, π].
long double WrapPi(long double a) {
    // fmod leaves a value within one turn of 0 on either side, so one correction is enough: 3π/2
    // becomes -π/2.
    a = std::fmod(a, 2 * kPi);
    if (a > kPi) a -= 2 * kPi;
    if (a <= -kPi) a += 2 * kPi;
    return a;
}

// Signed offset of q from the line through `origin` with direction `dir`
// (positive on the left), and its position along that line.
void LineFrame(const AxisPos4& origin, long double dir, const AxisPos4& q, long double& offset, long double& along) {
    const long double du = PlaneU(q) - PlaneU(origin), dv = PlaneV(q) - PlaneV(origin);
    const long double cu = std::cos(dir), cv = std::sin(dir);
    // Cross and dot product with the unit direction: for origin (0,0), direction 0 and q = (3,4)
    // the offset is 4 and the position 3.
    offset = cu * dv - cv * du;
    along = cu * du + cv * dv;
}

// How far along the arc from its start a point in the radius direction lies.
long double AlongArc(long double startDir, long double angle, long double dir) {
    // A full turn is passed as the arc, signed like the real one, so that ArcPartAngle does not
    // clamp the part to the arc's own length and positions stay comparable.
    return std::fabs(ArcPartAngle(angle > 0 ? 2 * kPi : -2 * kPi, startDir, dir));
}

// Two collinear segments: the ends of the shared part.
int CollinearOverlap(const AxisPos4& a1, const AxisPos4& a2, const AxisPos4& b1, const AxisPos4& b2, long double t1,
                     long double t2, long double len, AxisPos4& x1, AxisPos4& x2) {
    // t1 and t2 are the positions of b1 and b2 measured from a1 towards a2, and len is the length
    // of a. This drops a b that lies wholly before a1 or wholly beyond a2.
    if (!((t1 >= -kTol || t2 >= -kTol) && (t1 - len <= kTol || t2 - len <= kTol))) return 0;
    // Touching at one end only.
    if ((std::fabs(t1) <= kTol && t2 <= -kTol) || (std::fabs(t1 - len) <= kTol && t2 - len > kTol)) {
        x1 = b1;
        return 1;
    }
    if ((std::fabs(t2) <= kTol && t1 <= -kTol) || (std::fabs(t2 - len) <= kTol && t1 - len > kTol)) {
        x1 = b2;
        return 1;
    }
    const bool in1 = t1 >= -kTol && t1 - len <= kTol;
    const bool in2 = t2 >= -kTol && t2 - len <= kTol;
    AxisPos4 p, q;
    if (in1 && in2) {
        p = b1, q = b2;
    } else if (in2) {
        // Only one end of b lies on a, so the shared part runs from it to the end of a on the side
        // where b leaves. With len 10, t1 = 4 and t2 = 15 the next branch gives b1 and a2,
        // positions 4 to 10.
        p = b2, q = t1 <= t2 ? a1 : a2;
    } else if (in1) {
        p = b1, q = t2 <= t1 ? a1 : a2;
    } else if ((t1 < -kTol && t2 - len > kTol) || (t2 < -kTol && t1 - len > kTol)) {
        // b reaches past both ends of a, so all of a is shared.
        p = a1, q = a2;
    } else {
        return 0;
    }
    if (PlaneDistance(a1, q) < PlaneDistance(a1, p)) std::swap(p, q);
    x1 = p;
    x2 = q;
    return PointsEqual(p, q) ? 1 : 2;
}

// The line's direction leaves the shared end of line and arc outside the
// sliver between the arc's chord and its tangent there, so the end is their
// only common point. The two bounds lie less than π apart.
bool OnlyEndShared(long double lineDir, long double chordBack, long double tangentBack) {
    // The sign of d tells which bound comes first counterclockwise, so InSweep gets the narrow
    // sweep between them and not the rest of the circle.
    const long double d = WrapPi(tangentBack - chordBack);
    return d >= 0 ? !InSweep(lineDir, chordBack, tangentBack) : !InSweep(lineDir, tangentBack, chordBack);
}

// The steps line and arc share; the candidates are returned in the order of
// their position along the line.
int LineArcPoints(const AxisPos4& a1, const AxisPos4& a2, const AxisPos4& s, const AxisPos4& e, long double angle,
                  AxisPos4& x1, AxisPos4& x2, bool& sharedEnd) {
    sharedEnd = false;
    const long double lineDir = VectorAngle(a1, a2);
    long double chordBack = VectorAngle(e, s);
    // The line arrives at the arc's start. Seen from there, a line inside the sliver would meet
    // the arc a second time, so only a direction outside it may return early; otherwise the full
    // calculation below runs. The tangent differs from the chord by half the included angle.
    if (PointsEqual(a2, s)) {
        long double tangent = chordBack - angle / 2;
        NormalizeAngle(tangent);
        if (OnlyEndShared(lineDir, chordBack, tangent)) {
            x1 = a2;
            sharedEnd = true;
            return 1;
        }
    }
    // The mirrored case, the line leaving from the arc's end, where the half angle is added
    // instead.
    if (PointsEqual(a1, e)) {
        long double tangent = chordBack + angle / 2;
        NormalizeAngle(tangent);
        if (OnlyEndShared(lineDir, chordBack, tangent)) {
            x1 = a1;
            sharedEnd = true;
            return 1;
        }
    }
    AxisPos4 c = s;
    long double r = 0;
    ArcFromChord(s, e, angle, c, r);
    long double h, q;
    LineFrame(a1, lineDir, c, h, q);
    const long double len = PlaneDistance(a1, a2);
    // h is the centre's distance from the line and q its position along it. The circle is out of
    // reach when it misses the line, ends before a1 or begins beyond a2.
    if (std::fabs(h) - r > kTol || q + r < -kTol || q - r - len > kTol) return 0;
    // Half the chord the circle cuts from the line: r = 5 and h = 3 give 4. Near tangency it is
    // set to 0, which also keeps a slightly negative value out of the square root.
    const long double w = std::fabs(r - std::fabs(h)) <= kTol ? 0 : std::sqrt(r * r - h * h);
    long double from, to;
    ArcSweep(s, e, angle, from, to);
    int count = 0;
    // The smaller position comes first, which gives the order along the line without a sort.
    for (long double pos : {q - w, q + w}) {
        if (pos < -kTol || pos > len + kTol) continue;
        const AxisPos4 p = PolarPoint(a1, lineDir, pos);
        if (!InSweep(VectorAngle(c, p), from, to)) continue;
        (count == 0 ? x1 : x2) = p;
        ++count;
    }
    // At a tangent both positions name the same point.
    if (count == 2 && w <= kTol) count = 1;
    return count;
}

}  // namespace

int LineLineIntersect(const AxisPos4& a1, const AxisPos4& a2, const AxisPos4& b1, const AxisPos4& b2, AxisPos4& x1,
                      AxisPos4& x2) {
    const long double ua1 = PlaneU(a1), ua2 = PlaneU(a2), ub1 = PlaneU(b1), ub2 = PlaneU(b2);
    const long double va1 = PlaneV(a1), va2 = PlaneV(a2), vb1 = PlaneV(b1), vb2 = PlaneV(b2);
    // Boxes further apart than the tolerance in u or v cannot meet, which spares the trigonometry
    // below.
    if (std::fmin(ub1, ub2) - std::fmax(ua1, ua2) > kTol || std::fmin(ua1, ua2) - std::fmax(ub1, ub2) > kTol) return 0;
    if (std::fmin(vb1, vb2) - std::fmax(va1, va2) > kTol || std::fmin(va1, va2) - std::fmax(vb1, vb2) > kTol) return 0;
    // Segments that meet end to end touch only there, unless b runs back over a.
    const bool runsBack = std::fabs(WrapPi(VectorAngle(a1, a2) - VectorAngle(b2, b1))) <= kTol;
    if (PointsEqual(a2, b1) && !runsBack) {
        x1 = a2;
        return 1;
    }
    if (PointsEqual(b2, a1) && !runsBack) {
        x1 = b2;
        return 1;
    }
    const long double r = VectorAngle(a1, a2);
    const long double len = PlaneDistance(a1, a2);
    long double h1, t1, h2, t2;
    LineFrame(a1, r, b1, h1, t1);
    LineFrame(a1, r, b2, h2, t2);
    // Both ends of b on the same side of the line through a. This also guarantees that h1 and h2
    // differ in the division below.
    if ((h1 > kTol && h2 > kTol) || (h1 < -kTol && h2 < -kTol)) return 0;
    if (std::fabs(h1) > kTol || std::fabs(h2) > kTol) {
        // A b that only touches the line within the tolerance is held to its
        // own length rather than extended to the exact crossing.
        long double k = -h1 / (h2 - h1);
        k = std::fmax(0.0L, std::fmin(1.0L, k));
        // With h1 = 2, h2 = -3, t1 = 4 and t2 = 9, k is 0.4 and the crossing lies at t = 6.
        const long double t = t1 + (t2 - t1) * k;
        if (t < -kTol || t > len + kTol) return 0;
        x1 = PolarPoint(a1, r, t);
        return 1;
    }
    return CollinearOverlap(a1, a2, b1, b2, t1, t2, len, x1, x2);
}

int LineArcIntersect(const AxisPos4& a1, const AxisPos4& a2, const AxisPos4& start, const AxisPos4& end,
                     long double angle, AxisPos4& x1, AxisPos4& x2) {
    bool shared = false;
    return LineArcPoints(a1, a2, start, end, angle, x1, x2, shared);
}

int ArcLineIntersect(const AxisPos4& a1, const AxisPos4& a2, const AxisPos4& start, const AxisPos4& end,
                     long double angle, AxisPos4& x1, AxisPos4& x2) {
    bool shared = false;
    const int n = LineArcPoints(a1, a2, start, end, angle, x1, x2, shared);
    if (n == 2) {
        AxisPos4 c = start;
        long double r = 0;
        ArcFromChord(start, end, angle, c, r);
        const long double s = StartRadiusAngle(start, end, angle);
        // The line may run against the arc's direction, so the order along the line is checked
        // against the travel from the arc's start.
        if (AlongArc(s, angle, VectorAngle(c, x2)) < AlongArc(s, angle, VectorAngle(c, x1))) std::swap(x1, x2);
    }
    return n;
}

int ArcArcIntersect(const AxisPos4& startA, const AxisPos4& endA, long double angleA, const AxisPos4& startB,
                    const AxisPos4& endB, long double angleB, AxisPos4& x1, AxisPos4& x2) {
    AxisPos4 c1 = startA, c2 = startB;
    long double r1 = 0, r2 = 0;
    ArcFromChord(startA, endA, angleA, c1, r1);
    ArcFromChord(startB, endB, angleB, c2, r2);
    const long double d = PlaneDistance(c1, c2);
    // The circles lie apart, or one lies inside the other without touching it.
    if (d - r1 - r2 > kTol || r1 - r2 - d > kTol || r2 - r1 - d > kTol) return 0;
    long double fromA, toA, fromB, toB;
    ArcSweep(startA, endA, angleA, fromA, toA);
    ArcSweep(startB, endB, angleB, fromB, toB);
    const long double sA = StartRadiusAngle(startA, endA, angleA);
    AxisPos4 pts[2];
    int count = 0;
    // Keeps at most two points and drops a second one equal to the first, so a mere touch counts
    // once.
    auto keep = [&](const AxisPos4& p) {
        if (count == 1 && PointsEqual(pts[0], p)) return;
        if (count < 2) pts[count++] = p;
    };
    const bool sameCircle = std::fabs(PlaneU(c1) - PlaneU(c2)) <= kTol && std::fabs(PlaneV(c1) - PlaneV(c2)) <= kTol &&
                            std::fabs(r1 - r2) <= kTol;
    if (sameCircle) {
        // In turns counterclockwise from A's sweep start: A is [0, spanA], B
        // starts at b0; B may overlap A twice when it wraps past A's start.
        const long double spanA = std::fabs(angleA), spanB = std::fabs(angleB);
        // The added turn and second fmod bring a negative difference into range. If A spans 90°
        // and B starts at 330° for 60°, the unshifted pass finds nothing and the one shifted by a
        // turn gives 0° to 30°.
        const long double b0 = std::fmod(std::fmod(fromB - fromA, 2 * kPi) + 2 * kPi, 2 * kPi);
        for (long double shift : {0.0L, 2 * kPi}) {
            const long double lo = std::fmax(0.0L, b0 - shift);
            const long double hi = std::fmin(spanA, b0 + spanB - shift);
            if (hi < lo - kTol) continue;
            keep(PolarPoint(c1, fromA + lo, r1));
            keep(PolarPoint(c1, fromA + hi, r1));
        }
        if (count == 0) return 0;
    } else {
        const long double toC2 = VectorAngle(c1, c2);
        const bool tangent = std::fabs(d - r1 - r2) <= kTol || std::fabs(r1 - r2 - d) <= kTol ||
                             std::fabs(r2 - r1 - d) <= kTol;
        // Law of cosines for the angle at c1 between c2 and a crossing: r1 = 3, r2 = 4 and d = 5
        // give 0.6. Coinciding centres were rejected or handled above, so d is not 0 here.
        long double cosPhi = (d * d + r1 * r1 - r2 * r2) / (2 * d * r1);
        // Circles touching within the tolerance can push the cosine just past ±1, where acos has
        // no result.
        if (tangent) cosPhi = std::fmax(-1.0L, std::fmin(1.0L, cosPhi));
        if (cosPhi < -1 || cosPhi > 1) return 0;
        const long double phi = std::acos(cosPhi);
        for (long double dir : {toC2 + phi, toC2 - phi}) {
            const AxisPos4 p = PolarPoint(c1, dir, r1);
            // A crossing of the circles counts only when it lies on both arcs.
            if (InSweep(VectorAngle(c1, p), fromA, toA) && InSweep(VectorAngle(c2, p), fromB, toB)) keep(p);
            if (tangent) break;
        }
    }
    if (count == 2 && AlongArc(sA, angleA, VectorAngle(c1, pts[1])) < AlongArc(sA, angleA, VectorAngle(c1, pts[0])))
        std::swap(pts[0], pts[1]);
    if (count > 0) x1 = pts[0];
    if (count > 1) x2 = pts[1];
    return count;
}

int SegmentsIntersect(const SegmentRef& a, const SegmentRef& b, AxisPos4& x1, AxisPos4& x2) {
    // Angles within the tolerance count as straight, so no nearly flat arc reaches the arc
    // routines from here.
    const bool lineA = IsStraight(a.angle), lineB = IsStraight(b.angle);
    if (lineA && lineB) return LineLineIntersect(a.start, a.end, b.start, b.end, x1, x2);
    if (!lineA && !lineB) return ArcArcIntersect(a.start, a.end, a.angle, b.start, b.end, b.angle, x1, x2);
    const SegmentRef& line = lineA ? a : b;
    const SegmentRef& arc = lineA ? b : a;
    return ArcLineIntersect(line.start, line.end, arc.start, arc.end, arc.angle, x1, x2);
}

}  // namespace tolvex
