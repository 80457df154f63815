#pragma once
#include "job/geometry/Entities.h"
#include "job/geometry/SegmentBoxTree.h"
#include "base/AxisTypes.h"

namespace tolvex {

// A polyline with the box tree of its segments, for repeated searches.
class PlineIndex {
public:
    explicit PlineIndex(const PlineEntity& pline);
    const PlineEntity& Pline() const { return pline_; }
    const SegmentBoxTree& Tree() const { return tree_; }
    // The distance from the point to the nearest segment, measured as
    // NearestSegment measures it.
    long double Distance(const AxisPos4& p) const;

private:
    const PlineEntity& pline_;
    SegmentBoxTree tree_;
};

namespace TEnPline {
// The first pair of segments (i, j > i) that meet other than at their shared
// vertex: the count of points found (0 when none), segment i and the points.
int PlineSelfIntersect(const PlineEntity& pline, int& segment, AxisPos4& x1, AxisPos4& x2);
// True when the polylines touch or cross; the first point of the first pair
// of segments (A's in order, then B's) that meets.
bool PlinesIntersect(const PlineEntity& a, const PlineEntity& b, AxisPos4& point);
bool PlinesIntersect(const PlineEntity& a, const PlineIndex& b, AxisPos4& point);
}  // namespace TEnPline

}  // namespace tolvex
