/*
 * Measures, moves and classifies 2D polylines of straight and arc segments, and moves and boxes
 * space polylines by their X and Y. A 2D polyline stores a start point and, per segment, an end
 * and a signed angle, so PlineSegmentAt rebuilds a segment from its predecessor's end.
 * PointInPline ties the queries together: it refreshes the closed flag, rejects by box, finds the
 * orientation, then asks for the side at the nearest segment. NearestSegment reads the closed flag
 * as it finds it, so CheckPlineOpen has to run between an edit and that search.
 */
#include "job/geometry/PlineGeometry.h"

#include <cmath>
#include <numbers>

#include "job/geometry/EntityDrawing.h"
#include "job/geometry/Geometry4.h"
#include "job/geometry/SegmentGeometry.h"

namespace tolvex {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kTol = SegmentTolerance;
constexpr long double kClosedGap = 0.01L;  // mm between the last end and the start
constexpr long double kFarAway = 1000000;

// The angle brought into (−π, π] by one turn at most.
long double WrapTurn(long double a) {
    if (a > kPi) a -= 2 * kPi;
    if (a < -kPi) a += 2 * kPi;
    return a;
}

long double EndTangent(const SegmentRef& s, long double angle) {
    // Chord and tangent differ by half the sweep: a quarter circle of +π/2 over a chord heading 0
    // leaves at −π/4 and arrives at +π/4.
    long double t = VectorAngle(s.start, s.end) + angle / 2;
    NormalizeAngle(t);
    return t;
}

long double StartTangent(const SegmentRef& s, long double angle) {
    long double t = VectorAngle(s.start, s.end) - angle / 2;
    NormalizeAngle(t);
    return t;
}

long double SegmentLength(const SegmentRef& s) {
    if (IsStraight(s.angle)) return PlaneDistance(s.start, s.end);
    AxisPos4 c = s.start;
    long double r = 0;
    ArcFromChord(s.start, s.end, s.angle, c, r);
    return std::fabs(s.angle) * r;
}

// The total turning of a closed polyline; `ignoreArcs` takes every angle as
// 0. False when a turn of half a circle makes the sum ambiguous.
bool TotalTurning(const PlineEntity& p, bool ignoreArcs, long double& total) {
    auto angleOf = [&](const SegmentRef& s) { return ignoreArcs ? 0 : s.angle; };
    // Adds up the segments' own sweeps and the turns at the corners, with m holding the last end
    // tangent for the next corner. A counter-clockwise square gives four turns of π/2, so 2π.
    // Segment 0 is read unchecked, so the polyline needs at least one.
    const SegmentRef first = PlineSegmentAt(p, 0);
    long double m = EndTangent(first, angleOf(first));
    total = angleOf(first);
    auto turn = [&](long double t, long double& v) {
        // Near ±π the turn's sign hangs on rounding, and the other sign shifts the total by 2π.
        // With arcs ignored the value is taken as it comes, so that pass cannot fail.
        v = WrapTurn(t - m);
        return ignoreArcs || std::fabs(std::fabs(v) - kPi) > kTol;
    };
    for (int k = 1; k < p.SegmentCount(); ++k) {
        const SegmentRef s = PlineSegmentAt(p, k);
        long double v = 0;
        if (!turn(StartTangent(s, angleOf(s)), v)) return false;
        total += angleOf(s) + v;
        m = EndTangent(s, angleOf(s));
    }
    long double d = 0;
    if (!turn(StartTangent(first, angleOf(first)), d)) return false;
    total += d;
    return true;
}

}  // namespace

SegmentRef PlineSegmentAt(const PlineEntity& pline, int k) {
    const PlineSegment* seg = pline.Segments();
    SegmentRef s;
    // Valid for k from 0 to SegmentCount() − 1; the index is not checked here.
    s.start = k == 0 ? XYToPoint(pline.Start) : AxisPos4{seg[k - 1].x, seg[k - 1].y, 0, 0};
    s.end = {seg[k].x, seg[k].y, 0, 0};
    s.angle = seg[k].angle;
    return s;
}

AxisPos4 PlineStartPoint(const PlineEntity& pline) { return XYToPoint(pline.Start); }

AxisPos4 PlineLastEnd(const PlineEntity& pline) {
    const int n = pline.SegmentCount();
    if (n == 0) return PlineStartPoint(pline);
    const PlineSegment& s = pline.Segments()[n - 1];
    return {s.x, s.y, 0, 0};
}

long double SegmentDistance(const AxisPos4& p, const SegmentRef& s) {
    long double d = 0;
    AxisPos4 foot;
    const bool onSegment = IsStraight(s.angle) ? PointToLine(p, s.start, s.end, d, foot)
                                               : PointToArc(p, s.start, s.end, s.angle, d, foot);
    // The segment's start is left out: it is the end of the segment before. For an open polyline
    // NearestSegment and PlineIndex::Distance add the very first point themselves.
    return onSegment ? d : PlaneDistance(p, s.end);
}

void GrowBox(const AxisPos4& p, AxisPos4& min, AxisPos4& max) {
    if (p.X < min.X) min.X = p.X;
    if (p.Y < min.Y) min.Y = p.Y;
    if (p.X > max.X) max.X = p.X;
    if (p.Y > max.Y) max.Y = p.Y;
}

namespace TEnPoint {
void MovePoint(PointEntity& point, const AxisPos4& offset) {
    point.P.x += offset.X;
    point.P.y += offset.Y;
}
}  // namespace TEnPoint

namespace TEnPline {

void MovePline(PlineEntity& pline, const AxisPos4& offset) {
    pline.Start.x += offset.X;
    pline.Start.y += offset.Y;
    PlineSegment* seg = pline.Segments();
    for (int k = 0; k < pline.SegmentCount(); ++k) {
        seg[k].x += offset.X;
        seg[k].y += offset.Y;
    }
}

void GetPlineBounds(const PlineEntity& pline, AxisPos4& min, AxisPos4& max) {
    // Seeded from a real point, as a box starting at zero would pull the origin in.
    min = max = PlineStartPoint(pline);
    for (int k = 0; k < pline.SegmentCount(); ++k) {
        const SegmentRef s = PlineSegmentAt(pline, k);
        GrowBox(s.end, min, max);
        if (IsStraight(s.angle)) continue;
        // An arc can bulge past both its ends: +π from (0,0) to (10,0) dips to Y = −5.
        AxisPos4 lo, hi;
        ArcBounds(s.start, s.end, s.angle, lo, hi);
        GrowBox(lo, min, max);
        GrowBox(hi, min, max);
    }
}

long double PlineLength(const PlineEntity& pline) {
    long double sum = 0;
    for (int k = 0; k < pline.SegmentCount(); ++k) sum += SegmentLength(PlineSegmentAt(pline, k));
    return sum;
}

bool CheckPlineOpen(PlineEntity& pline) {
    const int n = pline.SegmentCount();
    const PlineSegment* seg = pline.Segments();
    // The count tests come first so that seg[0] and seg[1] are read only when they exist. Angles
    // of +1 and −1 retrace one arc and enclose nothing, while two half circles of +π each sum to
    // 2π and pass on to the gap test.
    const bool open = n <= 1 || (n == 2 && std::fabs(seg[0].angle + seg[1].angle) < kTol) ||
                      PlaneDistance(PlineStartPoint(pline), PlineLastEnd(pline)) > kClosedGap;
    if (open) {
        pline.Flags &= static_cast<uint8_t>(~PlineClosed);
    } else {
        pline.Flags |= PlineClosed;
    }
    return open;
}

bool PlineOrientation(PlineEntity& pline) {
    if (CheckPlineOpen(pline)) return false;
    long double total = 0;
    // A half-turn corner leaves the first total unfinished, so it is computed afresh from the
    // chords alone.
    if (!TotalTurning(pline, false, total)) TotalTurning(pline, true, total);
    // A total of 0, as a figure of eight can give, counts as counter-clockwise. Since an open
    // polyline returns false too, the closed flag is what tells the two apart.
    if (total >= 0) {
        pline.Flags &= static_cast<uint8_t>(~PlineClockwise);
        return false;
    }
    pline.Flags |= PlineClockwise;
    return true;
}

int NearestSegment(const PlineEntity& pline, const AxisPos4& p, long double& distance) {
    // An open polyline begins with the distance to its start point, which SegmentDistance would
    // miss; if nothing beats it, segment 0 is the answer.
    long double best = (pline.Flags & PlineClosed) ? kFarAway : PlaneDistance(p, PlineStartPoint(pline));
    long double bestEnds = kFarAway;
    int bestSeg = 0;
    for (int k = 0; k < pline.SegmentCount(); ++k) {
        const SegmentRef s = PlineSegmentAt(pline, k);
        const long double d = SegmentDistance(p, s);
        const long double ends = PlaneDistance(p, s.start) + PlaneDistance(p, s.end);
        // Distances within kTol count as a tie, and the segment whose two ends are closer in sum
        // wins. At equal distance, sums of 10 and 14 pick the first in either order.
        const bool wins = std::fabs(best - d) <= kTol ? ends < bestEnds : d < best;
        if (wins) {
            best = d;
            bestSeg = k;
            bestEnds = ends;
        }
    }
    distance = best;
    return bestSeg;
}

bool PointSideOfPline(const PlineEntity& pline, const AxisPos4& p) {
    long double distance = 0;
    const int k = NearestSegment(pline, p, distance);
    const SegmentRef s = PlineSegmentAt(pline, k);
    long double d = 0;
    AxisPos4 foot;
    // A negative angle from the travel direction to the point means right: for (0,0) to (10,0) the
    // point (5,−1) gives about −0.2.
    if (IsStraight(s.angle)) {
        if (PointToLine(p, s.start, s.end, d, foot))
            return WrapTurn(VectorAngle(s.start, p) - VectorAngle(s.start, s.end)) < 0;
    } else if (PointToArc(p, s.start, s.end, s.angle, d, foot)) {
        AxisPos4 c = s.start;
        long double r = 0;
        ArcFromChord(s.start, s.end, s.angle, c, r);
        // A counter-clockwise arc has its centre on the left, so a point within its circle is left
        // and one outside is right; a clockwise arc swaps the two. A point on the circle counts as
        // within.
        return (PlaneDistance(p, c) <= r) != (s.angle > 0);
    }
    // Nearest to the vertex at the segment's end: a left turn there puts the
    // corner's outside on the right.
    const SegmentRef next = PlineSegmentAt(pline, k + 1 < pline.SegmentCount() ? k + 1 : 0);
    return WrapTurn(StartTangent(next, next.angle) - EndTangent(s, s.angle)) > -kTol;
}

bool PointInPline(PlineEntity& pline, const AxisPos4& p) {
    if (CheckPlineOpen(pline)) return false;
    AxisPos4 min, max;
    GetPlineBounds(pline, min, max);
    // Points on the box's edge go on to the full test.
    if (p.X < min.X || p.X > max.X || p.Y < min.Y || p.Y > max.Y) return false;
    const bool clockwise = PlineOrientation(pline);
    const bool right = PointSideOfPline(pline, p);
    // The interior lies right of a clockwise outline and left of a counter-clockwise one. False
    // from PlineOrientation can only mean counter-clockwise here, as open polylines have already
    // returned.
    return clockwise ? right : !right;
}

}  // namespace TEnPline

namespace TEnSpace {

namespace {

// A drawing's space polyline and a program's preview differ only in the
// width of their numbers.
template <class Space>
void MoveSpaceOf(Space& pline, const AxisPos4& offset, Canvas2D* canvas) {
    // The sums are rounded to the record's own number width, so moving there and back need not
    // restore the exact coordinates.
    pline.StartX += offset.X;
    pline.StartY += offset.Y;
    auto* seg = pline.Segments();
    for (int k = 0; k < pline.SegmentCount(); ++k) {
        seg[k].x += offset.X;
        seg[k].y += offset.Y;
    }
    if (canvas) DrawSpace(pline, *canvas);
}

template <class Space>
void SpaceBoundsOf(const Space& pline, AxisPos4& min, AxisPos4& max) {
    min = max = {pline.StartX, pline.StartY, 0, 0};
    // Carries the previous segment's end, which an arc needs as its start.
    AxisPos4 s = min;
    const auto* seg = pline.Segments();
    for (int k = 0; k < pline.SegmentCount(); ++k) {
        const AxisPos4 e = {seg[k].x, seg[k].y, 0, 0};
        GrowBox(e, min, max);
        if (!IsStraight(seg[k].angle)) {
            AxisPos4 lo, hi;
            ArcBounds(s, e, seg[k].angle, lo, hi);
            GrowBox(lo, min, max);
            GrowBox(hi, min, max);
        }
        s = e;
    }
}

}  // namespace

void MoveSpace(Pline3DEntity& pline, const AxisPos4& offset, Canvas2D* canvas) { MoveSpaceOf(pline, offset, canvas); }
void MoveSpace(Path3DEntity& pline, const AxisPos4& offset, Canvas2D* canvas) { MoveSpaceOf(pline, offset, canvas); }

void GetSpaceBounds(const Pline3DEntity& pline, AxisPos4& min, AxisPos4& max) { SpaceBoundsOf(pline, min, max); }
void GetSpaceBounds(const Path3DEntity& pline, AxisPos4& min, AxisPos4& max) { SpaceBoundsOf(pline, min, max); }

}  // namespace TEnSpace

}  // namespace tolvex
