#include "job/geometry/OffsetCheck.h"

#include <algorithm>
#include <cmath>

#include "job/geometry/Geometry4.h"
#include "job/geometry/PlineGeometry.h"
#include "job/geometry/SegmentGeometry.h"

namespace tolvex {

namespace {

constexpr int kMaxArcSteps = 256;

// True when every point sampled along `from` lies at least the distance
// (less the clearance) from `to`.
bool KeepsClear(const PlineEntity& from, const PlineIndex& to, long double distance) {
    std::vector<AxisPos4> samples;
    for (int k = 0; k < from.SegmentCount(); ++k) {
        samples.clear();
        AppendSegmentSamples(PlineSegmentAt(from, k), samples);
        for (const AxisPos4& p : samples)
            if (to.Distance(p) < distance - OffsetClearance) return false;
    }
    return true;
}

}  // namespace

void AppendSegmentSamples(const SegmentRef& s, std::vector<AxisPos4>& out) {
    if (IsStraight(s.angle)) {
        out.push_back({(s.start.X + s.end.X) / 2, (s.start.Y + s.end.Y) / 2, 0, 0});
        out.push_back(s.end);
        return;
    }
    AxisPos4 c = s.start;
    long double r = 0;
    ArcFromChord(s.start, s.end, s.angle, c, r);
    // The chord angle whose sagitta is a quarter of the clearance.
    const long double c0 = 1 - OffsetClearance / 4 / std::max(r, OffsetClearance);
    const long double step = c0 > -1 ? 2 * std::acos(c0) : s.angle;
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(s.angle) / step)), 2, kMaxArcSteps);
    const long double from = StartRadiusAngle(s.start, s.end, s.angle);
    for (int i = 1; i < n; ++i) out.push_back(PolarPoint(c, from + s.angle * i / n, r));
    out.push_back(s.end);
}

bool OffsetIsSound(PlineEntity& loop, PlineEntity& outline, const PlineIndex& outlineIndex, bool clockwise,
                   bool inward, long double distance) {
    if (TEnPline::CheckPlineOpen(loop)) return false;
    if (TEnPline::PlineOrientation(loop) != clockwise) return false;
    AxisPos4 x1, x2;
    int segment = 0;
    if (TEnPline::PlineSelfIntersect(loop, segment, x1, x2) > 0) return false;
    if (TEnPline::PlinesIntersect(loop, outlineIndex, x1)) return false;
    // Both ways round: the nearest approach of two straight segments lies
    // at an end of one of them.
    if (!KeepsClear(loop, outlineIndex, distance)) return false;
    const PlineIndex loopIndex(loop);
    if (!KeepsClear(outline, loopIndex, distance)) return false;
    return inward ? TEnPline::PointInPline(outline, PlineStartPoint(loop))
                  : TEnPline::PointInPline(loop, PlineStartPoint(outline));
}

}  // namespace tolvex
