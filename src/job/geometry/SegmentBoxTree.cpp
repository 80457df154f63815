/*
 * Computes segment boxes and stacks them into the levels that the header's searches descend. Level
 * 0 has one box per run of kLeaf segments, each higher level joins nodes in pairs, and the last
 * level is a single root.
 */
#include "job/geometry/SegmentBoxTree.h"

#include <algorithm>
#include <cmath>

#include "job/geometry/SegmentGeometry.h"

namespace tolvex {

namespace {

// Wider than the tolerance of the intersection routines, so that a pair
// they would report as touching is never left out.
constexpr long double kBoxMargin = 4 * SegmentTolerance;

SegmentBox Union(const SegmentBox& a, const SegmentBox& b) {
    return {std::min(a.minU, b.minU), std::min(a.minV, b.minV), std::max(a.maxU, b.maxU), std::max(a.maxV, b.maxV)};
}

}  // namespace

SegmentBox BoxOfSegment(const SegmentRef& s) {
    AxisPos4 lo = s.start, hi = s.start;
    if (IsStraight(s.angle)) {
        // All three axes are filled because PlaneU and PlaneV take their coordinates from these
        // corners afterwards.
        lo.X = std::min(s.start.X, s.end.X), lo.Y = std::min(s.start.Y, s.end.Y), lo.Z = std::min(s.start.Z, s.end.Z);
        hi.X = std::max(s.start.X, s.end.X), hi.Y = std::max(s.start.Y, s.end.Y), hi.Z = std::max(s.start.Z, s.end.Z);
    } else {
        ArcBounds(s.start, s.end, s.angle, lo, hi);
    }
    return {PlaneU(lo) - kBoxMargin, PlaneV(lo) - kBoxMargin, PlaneU(hi) + kBoxMargin, PlaneV(hi) + kBoxMargin};
}

void SegmentBoxTree::Build(std::vector<SegmentBox> boxes) {
    boxes_ = std::move(boxes);
    levels_.clear();
    // No levels at all marks an empty tree, which both searches test before descending.
    if (boxes_.empty()) return;
    std::vector<SegmentBox> level;
    // Twenty segments give leaves of 8, 8 and 4, then two nodes, then the root.
    for (size_t k = 0; k < boxes_.size(); k += kLeaf) {
        SegmentBox b = boxes_[k];
        for (size_t j = k + 1; j < std::min(boxes_.size(), k + kLeaf); ++j) b = Union(b, boxes_[j]);
        level.push_back(b);
    }
    levels_.push_back(std::move(level));
    while (levels_.back().size() > 1) {
        const auto& below = levels_.back();
        std::vector<SegmentBox> up;
        // An odd last node moves up alone, so the children of node k stay at 2k and 2k + 1.
        for (size_t k = 0; k < below.size(); k += 2) up.push_back(k + 1 < below.size() ? Union(below[k], below[k + 1]) : below[k]);
        levels_.push_back(std::move(up));
    }
}

long double SegmentBoxTree::BoxDistance(const SegmentBox& b, const AxisPos4& p) {
    const long double u = PlaneU(p), v = PlaneV(p);
    // The gap on an axis is 0 within the box's span. For a box from 0 to 10 both ways, the point
    // (13,14) gives gaps 3 and 4, so 5.
    const long double du = u < b.minU ? b.minU - u : (u > b.maxU ? u - b.maxU : 0);
    const long double dv = v < b.minV ? b.minV - v : (v > b.maxV ? v - b.maxV : 0);
    return std::sqrt(du * du + dv * dv);
}

}  // namespace tolvex
