#pragma once
#include <vector>

#include "job/geometry/Entities.h"
#include "job/geometry/PlineIntersect.h"
#include "job/geometry/SegmentIntersect.h"

namespace tolvex {

// How far a tool path may come nearer to its outline than the offset
// distance and still count as kept clear of it.
constexpr long double OffsetClearance = 0.001L;

// Points along the segment, after its start: its end, a straight segment's
// middle, an arc's points at steps whose sagitta stays within a quarter of
// OffsetClearance (at most 256 steps). Between two of them the segment
// comes no nearer to a straight segment or a vertex than they do, less
// that sagitta.
void AppendSegmentSamples(const SegmentRef& s, std::vector<AxisPos4>& out);

// Measures the distance from a point to the nearest point of a polyline.
// The nearest-segment search takes an arc's circle a little beyond its ends
// (its angle tolerance), which on an arc of a large radius is far along it;
// here a point beyond an end is measured to that end.
class Clearance {
public:
    explicit Clearance(const PlineIndex& pline);
    long double operator()(const AxisPos4& p) const;

private:
    struct Seg {
        SegmentRef s;
        AxisPos4 centre;
        long double radius = 0, startDir = 0;
    };
    long double To(const Seg& g, const AxisPos4& p) const;

    const PlineIndex& index_;
    std::vector<Seg> segs_;
};

// True when the loop is a tool path at `distance` from the closed outline
// on the asked side: closed, running the outline's way, never crossing
// itself or the outline, nowhere nearer to the outline than the distance
// (within OffsetClearance), inside the outline when inward and around it
// when outward. `clockwise` is the outline's way round. Sets the loop's
// closed and clockwise flags.
bool OffsetIsSound(PlineEntity& loop, PlineEntity& outline, const PlineIndex& outlineIndex, bool clockwise,
                   bool inward, long double distance);

}  // namespace tolvex
