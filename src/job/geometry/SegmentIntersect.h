#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// Intersections of line and arc segments in the active plane. Each returns
// the number of points (0, 1 or 2) and writes them to x1, x2 in the order
// the routine names. Collinear overlaps and arcs of the same circle report
// the two ends of the shared part, or one point where they only touch.

// Two points are ordered by their distance from a1.
int LineLineIntersect(const AxisPos4& a1, const AxisPos4& a2, const AxisPos4& b1, const AxisPos4& b2, AxisPos4& x1,
                      AxisPos4& x2);
// The line a1 → a2 against the arc; two points ordered by distance from a1.
int LineArcIntersect(const AxisPos4& a1, const AxisPos4& a2, const AxisPos4& start, const AxisPos4& end,
                     long double angle, AxisPos4& x1, AxisPos4& x2);
// The same, two points ordered along the arc from its start.
int ArcLineIntersect(const AxisPos4& a1, const AxisPos4& a2, const AxisPos4& start, const AxisPos4& end,
                     long double angle, AxisPos4& x1, AxisPos4& x2);
// Arc A against arc B; two points ordered along arc A from its start.
int ArcArcIntersect(const AxisPos4& startA, const AxisPos4& endA, long double angleA, const AxisPos4& startB,
                    const AxisPos4& endB, long double angleB, AxisPos4& x1, AxisPos4& x2);

// A segment of a polyline: from its start to its end through its angle.
struct SegmentRef {
    AxisPos4 start;
    AxisPos4 end;
    long double angle = 0;
};

// Two polyline segments, with the routine their kinds call for: two lines,
// two arcs (a first), or a line and an arc (the straight one as the line,
// points ordered along the arc).
int SegmentsIntersect(const SegmentRef& a, const SegmentRef& b, AxisPos4& x1, AxisPos4& x2);

}  // namespace tolvex
