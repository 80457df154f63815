#pragma once
#include <algorithm>
#include <vector>

#include "job/geometry/SegmentIntersect.h"
#include "base/AxisTypes.h"

namespace tolvex {

// Boxes around the segments of a polyline, gathered in a tree over runs of
// neighbouring segments. Neighbours along a path lie close together, so a
// query for the segments near a box or a point visits few branches: the
// searches of the offset stay near n log n where a scan of all pairs would
// be quadratic.
struct SegmentBox {
    long double minU = 0, minV = 0, maxU = 0, maxV = 0;
};

// The box of a segment in the active plane, arcs with their extreme points,
// widened by the geometric tolerance so that touching segments are found.
SegmentBox BoxOfSegment(const SegmentRef& s);

class SegmentBoxTree {
public:
    // The boxes in path order; index k is the k-th segment.
    void Build(std::vector<SegmentBox> boxes);

    // Calls visit(k) for the segments from `first` on whose box meets `box`,
    // in increasing order of k, until visit returns false.
    template <class Visit>
    void ForOverlaps(const SegmentBox& box, int first, Visit&& visit) const {
        if (!levels_.empty()) Walk(box, first, static_cast<int>(levels_.size()) - 1, 0, visit);
    }

    // The smallest dist(k) over all segments, where bound(k) (the box's
    // distance from the point) never exceeds dist(k).
    template <class Dist>
    long double Nearest(const AxisPos4& p, Dist&& dist) const {
        long double best = 1e300L;
        if (!levels_.empty()) Near(p, static_cast<int>(levels_.size()) - 1, 0, dist, best);
        return best;
    }

private:
    static constexpr int kLeaf = 8;  // segments per leaf

    static bool Meets(const SegmentBox& a, const SegmentBox& b) {
        return a.minU <= b.maxU && b.minU <= a.maxU && a.minV <= b.maxV && b.minV <= a.maxV;
    }
    static long double BoxDistance(const SegmentBox& b, const AxisPos4& p);
    // Segments covered by node `node` of level `level`: [Begin, End).
    int Begin(int level, int node) const { return node * (kLeaf << level); }

    template <class Visit>
    bool Walk(const SegmentBox& box, int first, int level, int node, Visit& visit) const {
        const int count = static_cast<int>(boxes_.size());
        const int begin = Begin(level, node);
        const int end = std::min(count, begin + (kLeaf << level));
        if (end <= first || begin >= count || !Meets(levels_[level][node], box)) return true;
        if (level == 0) {
            for (int k = std::max(begin, first); k < end; ++k)
                if (Meets(boxes_[k], box) && !visit(k)) return false;
            return true;
        }
        for (int child = 2 * node; child <= 2 * node + 1; ++child)
            if (child < static_cast<int>(levels_[level - 1].size()) && !Walk(box, first, level - 1, child, visit))
                return false;
        return true;
    }

    template <class Dist>
    void Near(const AxisPos4& p, int level, int node, Dist& dist, long double& best) const {
        if (BoxDistance(levels_[level][node], p) >= best) return;
        if (level == 0) {
            const int begin = Begin(0, node);
            const int end = std::min(static_cast<int>(boxes_.size()), begin + kLeaf);
            for (int k = begin; k < end; ++k) {
                if (BoxDistance(boxes_[k], p) >= best) continue;
                const long double d = dist(k);
                if (d < best) best = d;
            }
            return;
        }
        // The nearer child first, so that the other is more often cut off.
        int a = 2 * node, b = 2 * node + 1;
        const int size = static_cast<int>(levels_[level - 1].size());
        if (b < size && BoxDistance(levels_[level - 1][b], p) < BoxDistance(levels_[level - 1][a], p)) std::swap(a, b);
        Near(p, level - 1, a, dist, best);
        if (b < size) Near(p, level - 1, b, dist, best);
    }

    std::vector<SegmentBox> boxes_;
    std::vector<std::vector<SegmentBox>> levels_;  // level 0: one box per leaf
};

}  // namespace tolvex
