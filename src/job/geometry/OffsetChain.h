#pragma once
#include <vector>

#include "job/geometry/DrawingTypes.h"
#include "job/geometry/Entities.h"
#include "job/geometry/SegmentIntersect.h"
#include "base/AxisTypes.h"

namespace tolvex {

// A polyline under construction for the offset, with the polyline builder's
// rules for adding segments but no limit on their number: an offset is as
// long as the outline it follows.
class OffsetChain {
public:
    void Begin(const AxisPos4& start);
    // False when the end lies within `tolerance` of the last end in X and Y.
    bool Add(const AxisPos4& end, long double angle, long double tolerance = 1e-6L);
    // A straight segment; an end within the input filter distance moves the
    // last end instead.
    void AddLine(const AxisPos4& end);
    int Count() const { return static_cast<int>(segs_.size()); }
    AxisPos4 Start() const { return start_; }
    AxisPos4 LastEnd() const;
    // The end of segment k, or the start for k = −1.
    AxisPos4 EndOf(int k) const;
    PlineSegment& Segment(int k) { return segs_[k]; }
    // Takes the last segment off; `from` is where it started.
    PlineSegment TakeLast(AxisPos4& from);
    void SetStart(const AxisPos4& start) { start_ = start; }
    // The chain as a polyline record (flags 0), or null without segments.
    PlineEntity* MakeRecord(uint8_t layer) const;

private:
    AxisPos4 start_;
    std::vector<PlineSegment> segs_;
};

// A segment of the outline moved by the offset distance to one side: from
// n1 to n2 through `angle`.
struct OffsetSeg {
    AxisPos4 n1, n2;
    long double angle = 0;
};

// The segment moved by `distance` to the side `turn` (−π/2 right of travel,
// +π/2 left); an arc keeps its centre and angle, and one that shrinks to no
// radius becomes straight.
OffsetSeg OffsetSegment(const SegmentRef& s, long double distance, long double turn);

}  // namespace tolvex
