/*
 * Collects a flat polyline as a start point plus segments that hold only their end and angle, so
 * each segment begins where the one before it ends. Begin must come first, Add and AddLine then
 * extend the chain, and MakeRecord copies it into a new record, leaving the chain as it was.
 * OffsetSegment keeps no state and computes one shifted segment.
 */
#include "job/geometry/OffsetChain.h"

#include <cmath>
#include <cstring>

#include "config/Glob.h"
#include "job/geometry/Geometry4.h"
#include "job/geometry/SegmentGeometry.h"

namespace tolvex {

void OffsetChain::Begin(const AxisPos4& start) {
    start_ = {start.X, start.Y, 0, 0};
    segs_.clear();
}

AxisPos4 OffsetChain::EndOf(int k) const {
    if (k < 0) return start_;
    return {segs_[k].x, segs_[k].y, 0, 0};
}

AxisPos4 OffsetChain::LastEnd() const { return EndOf(Count() - 1); }

bool OffsetChain::Add(const AxisPos4& end, long double angle, long double tolerance) {
    const AxisPos4 prev = LastEnd();
    if (std::fabs(prev.X - end.X) <= tolerance && std::fabs(prev.Y - end.Y) <= tolerance) return false;
    segs_.push_back({angle, end.X, end.Y});
    return true;
}

void OffsetChain::AddLine(const AxisPos4& end) {
    const AxisPos4 prev = LastEnd();
    const AxisPos4 flat{end.X, end.Y, 0, 0};
    if (PointsEqual(prev, flat)) return;
    if (PlaneDistance(prev, flat) > Glob.InputFiltr) {
        segs_.push_back({0, end.X, end.Y});
    } else if (segs_.empty()) {
        start_ = flat;
    } else {
        segs_.back().x = end.X;
        segs_.back().y = end.Y;
    }
}

// Needs at least one segment. The start is read after the pop, when the last end left is where the
// removed segment began.
PlineSegment OffsetChain::TakeLast(AxisPos4& from) {
    const PlineSegment last = segs_.back();
    segs_.pop_back();
    from = LastEnd();
    return last;
}

OffsetSeg OffsetSegment(const SegmentRef& s, long double distance, long double turn) {
    if (IsStraight(s.angle)) {
        const long double side = VectorAngle(s.start, s.end) + turn;
        return {PolarPoint(s.start, side, distance), PolarPoint(s.end, side, distance), 0};
    }
    AxisPos4 c = s.start;
    long double r = 0;
    ArcFromChord(s.start, s.end, s.angle, c, r);
    // A counterclockwise arc has its centre on the left, so moving right grows it: radius 10 and
    // distance 2 give 12, moving left gives 8.
    const bool away = (turn < 0 && s.angle > 0) || (turn > 0 && s.angle < 0);
    const long double radius = away ? r + distance : r - distance;
    const long double from = StartRadiusAngle(s.start, s.end, s.angle);
    OffsetSeg o{PolarPoint(c, from, radius), PolarPoint(c, from + s.angle, radius), s.angle};
    // This also catches a negative radius, such as 2 − 3 = −1.
    if (radius < SegmentTolerance) o.angle = 0;
    return o;
}

PlineEntity* OffsetChain::MakeRecord(uint8_t layer) const {
    if (segs_.empty()) return nullptr;
    const int n = Count();
    PlineEntity* rec = NewPlineEntity(n, layer);
    rec->Start = {start_.X, start_.Y};
    std::memcpy(static_cast<void*>(rec->Segments()), segs_.data(), sizeof(PlineSegment) * n);
    return rec;
}

}  // namespace tolvex
