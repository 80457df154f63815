#include "job/geometry/PlineOffset.h"

#include <cmath>
#include <numbers>

#include "job/geometry/Geometry4.h"
#include "job/geometry/OffsetChain.h"
#include "job/geometry/OffsetCheck.h"
#include "job/geometry/OffsetSlices.h"
#include "job/geometry/PlineGeometry.h"
#include "job/geometry/PlineIntersect.h"
#include "job/geometry/SegmentGeometry.h"
#include "job/geometry/SegmentIntersect.h"
#include "job/geometry/SelfIntersectionSplit.h"

namespace tolvex {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kTol = SegmentTolerance;
constexpr long double kMitreLimit = kPi / 12;  // turns up to 15° get a sharp corner
constexpr long double kOnOffset = 0.001L;      // mm a kept loop may stray from the distance

long double CentreDirection(const AxisPos4& start, const AxisPos4& end, long double angle, const AxisPos4& p) {
    AxisPos4 c = start;
    long double r = 0;
    ArcFromChord(start, end, angle, c, r);
    return VectorAngle(c, p);
}

// Joins the next offset segment to the last one of the chain: trimmed where
// they meet, else a sharp corner for a small straight turn, else a corner arc
// about the outline's vertex V. True when the segment itself was added.
bool JoinOffsetSegment(OffsetChain& chain, const OffsetSeg& next, const AxisPos4& v, long double turn) {
    if (chain.Count() == 0) {
        chain.Add(next.n1, 0);
        return chain.Add(next.n2, next.angle);
    }
    AxisPos4 l1;
    const PlineSegment last = chain.TakeLast(l1);
    const AxisPos4 l2{last.x, last.y, 0, 0};
    const long double lambda = last.angle;
    AxisPos4 x1, x2;
    int count;
    if (IsStraight(lambda)) {
        count = IsStraight(next.angle) ? LineLineIntersect(l1, l2, next.n1, next.n2, x1, x2)
                                       : ArcLineIntersect(l1, l2, next.n1, next.n2, next.angle, x1, x2);
    } else {
        count = IsStraight(next.angle) ? LineArcIntersect(next.n1, next.n2, l1, l2, lambda, x1, x2)
                                       : ArcArcIntersect(next.n1, next.n2, next.angle, l1, l2, lambda, x1, x2);
    }
    if (count > 0) {
        const long double kept = IsStraight(lambda) ? 0
                                                    : ArcPartAngle(lambda, StartRadiusAngle(l1, l2, lambda),
                                                                   CentreDirection(l1, l2, lambda, x1));
        const long double rest = IsStraight(next.angle)
                                     ? 0
                                     : ArcPartAngle(next.angle, CentreDirection(next.n1, next.n2, next.angle, x1),
                                                    EndRadiusAngle(next.n1, next.n2, next.angle));
        chain.Add(x1, kept);
        return chain.Add(next.n2, rest);
    }
    const long double h = VectorAngle(v, l2);
    long double delta = VectorAngle(v, next.n1) - h;
    if (std::fabs(delta) <= kMitreLimit && IsStraight(lambda) && IsStraight(next.angle)) {
        chain.Add(PolarPoint(v, h + delta / 2, PlaneDistance(v, l2) / std::fabs(std::cos(delta / 2))), 0);
        return chain.Add(next.n2, 0);
    }
    chain.Add(l2, lambda);
    if (turn < 0) {
        if (delta < 0) delta += 2 * kPi;
    } else if (delta > 0) {
        delta -= 2 * kPi;
    }
    if (std::fabs(delta) > kPi + kTol) {
        chain.Add(v, 0);
        chain.Add(next.n1, 0);
    } else if (std::fabs(delta) > kTol) {
        chain.Add(next.n1, delta);
    }
    return chain.Add(next.n2, next.angle);
}

// The outline with short straight steps merged, so that the offset does
// not follow detail finer than a fifth of the distance.
PlineEntity* CleanedCopy(const PlineEntity& p, long double distance) {
    OffsetChain chain;
    chain.Begin(PlineStartPoint(p));
    const PlineSegment* seg = p.Segments();
    for (int k = 0; k < p.SegmentCount(); ++k) {
        const AxisPos4 end{seg[k].x, seg[k].y, 0, 0};
        const AxisPos4 kept = chain.LastEnd();
        if (IsStraight(seg[k].angle) && std::fabs(end.X - kept.X) < distance / 5 &&
            std::fabs(end.Y - kept.Y) < distance / 5)
            continue;
        chain.Add(end, seg[k].angle);
    }
    chain.AddLine(PlineLastEnd(p));
    return chain.MakeRecord(OffsetLayer);
}

// The offset of every segment of C, joined into one closed chain; false when
// no segment of C gives an offset segment.
bool OffsetChainOf(const PlineEntity& c, long double distance, long double turn, OffsetChain& chain) {
    const int n = c.SegmentCount();
    int first = 0;
    OffsetSeg firstSeg;
    for (; first < n; ++first) {
        firstSeg = OffsetSegment(PlineSegmentAt(c, first), distance, turn);
        chain.Begin(firstSeg.n1);
        if (chain.Add(firstSeg.n2, firstSeg.angle)) break;
    }
    if (first == n) return false;
    for (int k = first + 1; k < n; ++k) {
        const SegmentRef s = PlineSegmentAt(c, k);
        JoinOffsetSegment(chain, OffsetSegment(s, distance, turn), s.start, turn);
    }
    // Closing: the first segment once more after the last, trimmed against
    // it; the chain then starts where that repeat starts.
    if (!JoinOffsetSegment(chain, firstSeg, PlineSegmentAt(c, first).start, turn) || chain.Count() < 2) return true;
    AxisPos4 newStart;
    chain.TakeLast(newStart);
    PlineSegment& head = chain.Segment(0);
    if (!IsStraight(head.angle)) {
        const AxisPos4 end{head.x, head.y, 0, 0};
        AxisPos4 centre = chain.Start();
        long double r = 0;
        ArcFromChord(chain.Start(), end, head.angle, centre, r);
        head.angle = ArcPartAngle(firstSeg.angle, VectorAngle(centre, newStart), VectorAngle(centre, end));
    }
    chain.SetStart(newStart);
    return true;
}

bool SegmentsStayAtDistance(const PlineEntity& p, const PlineIndex& c, long double distance) {
    for (int k = 0; k < p.SegmentCount(); ++k) {
        const SegmentRef s = PlineSegmentAt(p, k);
        AxisPos4 mid = IsStraight(s.angle) ? AxisPos4{(s.start.X + s.end.X) / 2, (s.start.Y + s.end.Y) / 2, 0, 0}
                                           : ArcMidpoint(s.start, s.end, s.angle);
        if (std::fabs(c.Distance(mid) - distance) > kOnOffset) return false;
    }
    return true;
}

// Keeps the loops that are closed, run the outline's way and stay clear of
// it; when more than one is left, those that keep the distance throughout.
PlineEntity* ChooseLoop(EntityList& loops, const PlineIndex& c, uint8_t clockwise, long double distance) {
    int left = 0;
    for (EntityRecord* r = loops.Head; r;) {
        EntityRecord* next = r->Next;
        auto* p = static_cast<PlineEntity*>(r);
        AxisPos4 touch;
        if (TEnPline::CheckPlineOpen(*p) || (p->Flags & PlineClockwise) != clockwise ||
            TEnPline::PlinesIntersect(*p, c, touch)) {
            ListDelete(r, loops.Head, loops.Tail);
        } else {
            ++left;
        }
        r = next;
    }
    if (left > 1) {
        for (EntityRecord* r = loops.Head; r;) {
            EntityRecord* next = r->Next;
            if (!SegmentsStayAtDistance(*static_cast<PlineEntity*>(r), c, distance)) {
                ListDelete(r, loops.Head, loops.Tail);
                --left;
            }
            r = next;
        }
    }
    if (left != 1) DeleteObjectList(loops.Head, loops.Tail, 0);
    return left == 1 ? static_cast<PlineEntity*>(loops.Head) : nullptr;
}

// The one sound loop that the slices give, or none.
EntityList SoundLoopBySlices(PlineEntity& c, const PlineIndex& index, bool clockwise, bool inward,
                             long double distance, long double turn) {
    EntityList loops = OffsetBySlices(c, index, distance, turn, OffsetLayer);
    int left = 0;
    for (EntityRecord* r = loops.Head; r;) {
        EntityRecord* next = r->Next;
        if (OffsetIsSound(*static_cast<PlineEntity*>(r), c, index, clockwise, inward, distance))
            ++left;
        else
            ListDelete(r, loops.Head, loops.Tail);
        r = next;
    }
    if (left != 1) DeleteObjectList(loops.Head, loops.Tail, 0);
    return loops;
}

}  // namespace

namespace TEnPline {

EntityList OffsetClosedPline(PlineEntity& pline, bool inward, long double distance) {
    const bool clockwise = PlineOrientation(pline);
    if (!(pline.Flags & PlineClosed)) return {};
    if (inward) {
        AxisPos4 min, max;
        GetPlineBounds(pline, min, max);
        if (max.X - min.X < 2 * distance + kTol || max.Y - min.Y < 2 * distance + kTol) return {};
    }
    const long double turn = clockwise == inward ? -kPi / 2 : kPi / 2;
    PlineEntity* c = CleanedCopy(pline, distance);
    if (!c) return {};
    EntityList result;
    OffsetChain chain;
    const PlineIndex index(*c);
    if (OffsetChainOf(*c, distance, turn, chain)) {
        PlineEntity* offset = chain.MakeRecord(OffsetLayer);
        offset->Flags = pline.Flags;
        ListAppend(offset, result.Head, result.Tail);
        for (EntityRecord* r = result.Head; r; r = r->Next)
            SplitAtSelfIntersections(static_cast<PlineEntity*>(r), result.Tail);
        ChooseLoop(result, index, pline.Flags & PlineClockwise, distance);
    }
    // The tool follows the offset: a loop that cuts into the outline, lies on
    // its wrong side or crosses itself is never given out. Trimming
    // neighbours and cutting loops off in path order can keep a wrong loop
    // or none (random outlines show it); the slices decide each piece by its
    // distance from the outline instead.
    if (!result.Head || !OffsetIsSound(*static_cast<PlineEntity*>(result.Head), *c, index, clockwise, inward, distance)) {
        DeleteObjectList(result.Head, result.Tail, 0);
        result = SoundLoopBySlices(*c, index, clockwise, inward, distance, turn);
    }
    if (result.Head) static_cast<PlineEntity*>(result.Head)->Flags = pline.Flags;
    FreeEntity(c);
    return result;
}

}  // namespace TEnPline

}  // namespace tolvex
