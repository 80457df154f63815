/*
 * Finds where a polyline meets itself or another one, and how far a point is from it. The box tree
 * proposes the segments whose boxes meet, and SegmentsIntersect then decides on the exact shapes.
 * Segments are rebuilt from the polyline during each query, while the boxes stay as they were
 * built.
 */
#include "job/geometry/PlineIntersect.h"

#include <cmath>

#include "job/geometry/Geometry4.h"
#include "job/geometry/PlineGeometry.h"
#include "job/geometry/SegmentGeometry.h"

namespace tolvex {

namespace {

std::vector<SegmentBox> BoxesOf(const PlineEntity& pline) {
    std::vector<SegmentBox> boxes;
    boxes.reserve(pline.SegmentCount());
    for (int k = 0; k < pline.SegmentCount(); ++k) boxes.push_back(BoxOfSegment(PlineSegmentAt(pline, k)));
    return boxes;
}


}  // namespace

// Only a reference is kept, so the polyline must outlive the index and must not be changed while
// the index is in use.
PlineIndex::PlineIndex(const PlineEntity& pline) : pline_(pline) { tree_.Build(BoxesOf(pline)); }

long double PlineIndex::Distance(const AxisPos4& p) const {
    const long double fromStart = (pline_.Flags & PlineClosed) ? 1e300L : PlaneDistance(p, PlineStartPoint(pline_));
    const long double nearest =
        tree_.Nearest(p, [&](int k) { return SegmentDistance(p, PlineSegmentAt(pline_, k)); });
    return std::fmin(fromStart, nearest);
}

namespace TEnPline {

int PlineSelfIntersect(const PlineEntity& pline, int& segment, AxisPos4& x1, AxisPos4& x2) {
    const int n = pline.SegmentCount();
    segment = 0;
    if (n <= 1) return 0;
    const PlineSegment* seg = pline.Segments();
    // A path straight back over itself would meet along its whole length, so it is not counted as
    // crossing.
    if (n == 2 && PointsEqual(PlineStartPoint(pline), PlineLastEnd(pline)) &&
        std::fabs(seg[0].angle + seg[1].angle) <= SegmentTolerance)
        return 0;
    const bool closed = (pline.Flags & PlineClosed) != 0;
    const PlineIndex index(pline);
    for (int i = 0; i < n; ++i) {
        const SegmentRef a = PlineSegmentAt(pline, i);
        int found = 0;
        index.Tree().ForOverlaps(BoxOfSegment(a), i + 1, [&](int j) {
            int count = SegmentsIntersect(a, PlineSegmentAt(pline, j), x1, x2);
            // Neighbours always share a vertex, which is taken off the count; on a closed polyline
            // the first and last segments share the start as well. Two half circles forming a
            // circle lose both: 2 − 1 − 1 = 0.
            if (j == i + 1) --count;
            if (i == 0 && j == n - 1 && closed) --count;
            found = count;
            return count <= 0;
        });
        if (found > 0) {
            segment = i;
            return found;
        }
    }
    return 0;
}

bool PlinesIntersect(const PlineEntity& a, const PlineIndex& b, AxisPos4& point) {
    for (int i = 0; i < a.SegmentCount(); ++i) {
        const SegmentRef s = PlineSegmentAt(a, i);
        bool hit = false;
        b.Tree().ForOverlaps(BoxOfSegment(s), 0, [&](int j) {
            AxisPos4 other;
            hit = SegmentsIntersect(s, PlineSegmentAt(b.Pline(), j), point, other) > 0;
            // Stopping at the first hit keeps a later pair from overwriting the point.
            return !hit;
        });
        if (hit) return true;
    }
    return false;
}

bool PlinesIntersect(const PlineEntity& a, const PlineEntity& b, AxisPos4& point) {
    return PlinesIntersect(a, PlineIndex(b), point);
}

}  // namespace TEnPline

}  // namespace tolvex
