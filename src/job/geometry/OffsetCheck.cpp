#include "job/geometry/OffsetCheck.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "job/geometry/Geometry4.h"
#include "job/geometry/PlineGeometry.h"
#include "job/geometry/SegmentGeometry.h"

namespace tolvex {

namespace {

constexpr int kMaxArcSteps = 256;
constexpr long double kPi = std::numbers::pi_v<long double>;

// True when every point sampled along `from` lies at least the distance
// (less the clearance) from `to`.
bool KeepsClear(const PlineEntity& from, const PlineIndex& to, long double distance) {
    const Clearance clearance(to);
    std::vector<AxisPos4> samples;
    for (int k = 0; k < from.SegmentCount(); ++k) {
        samples.clear();
        AppendSegmentSamples(PlineSegmentAt(from, k), samples);
        for (const AxisPos4& p : samples)
            if (clearance(p) < distance - OffsetClearance) return false;
    }
    return true;
}

// True when the closed polyline winds around the point, its arcs taken by
// their samples.
bool Encloses(const PlineEntity& pline, const AxisPos4& p) {
    std::vector<AxisPos4> points{PlineStartPoint(pline)};
    for (int k = 0; k < pline.SegmentCount(); ++k) AppendSegmentSamples(PlineSegmentAt(pline, k), points);
    long double turning = 0;
    for (size_t k = 1; k < points.size(); ++k) {
        const long double a = std::atan2(points[k - 1].Y - p.Y, points[k - 1].X - p.X);
        long double step = std::atan2(points[k].Y - p.Y, points[k].X - p.X) - a;
        if (step > kPi) step -= 2 * kPi;
        if (step < -kPi) step += 2 * kPi;
        turning += step;
    }
    return std::fabs(turning) > kPi;
}

}  // namespace

Clearance::Clearance(const PlineIndex& pline) : index_(pline) {
    const int n = pline.Pline().SegmentCount();
    segs_.reserve(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        Seg g{PlineSegmentAt(pline.Pline(), k), {}, 0, 0};
        if (!IsStraight(g.s.angle)) {
            g.centre = g.s.start;
            ArcFromChord(g.s.start, g.s.end, g.s.angle, g.centre, g.radius);
            g.startDir = std::atan2(g.s.start.Y - g.centre.Y, g.s.start.X - g.centre.X);
        }
        segs_.push_back(g);
    }
}

long double Clearance::To(const Seg& g, const AxisPos4& p) const {
    const SegmentRef& s = g.s;
    if (IsStraight(s.angle)) {
        const long double dx = s.end.X - s.start.X, dy = s.end.Y - s.start.Y;
        const long double len2 = dx * dx + dy * dy;
        long double t = len2 > 0 ? ((p.X - s.start.X) * dx + (p.Y - s.start.Y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0L, 1.0L);
        return std::hypot(p.X - (s.start.X + t * dx), p.Y - (s.start.Y + t * dy));
    }
    const long double toCentre = std::hypot(p.X - g.centre.X, p.Y - g.centre.Y);
    // How far round from the start the point's direction lies, the arc's way.
    long double turned = std::atan2(p.Y - g.centre.Y, p.X - g.centre.X) - g.startDir;
    if (s.angle < 0) turned = -turned;
    if (turned < 0) turned += 2 * kPi;
    if (toCentre > 0 && turned <= std::fabs(s.angle)) return std::fabs(toCentre - g.radius);
    return std::min(std::hypot(p.X - s.start.X, p.Y - s.start.Y), std::hypot(p.X - s.end.X, p.Y - s.end.Y));
}

long double Clearance::operator()(const AxisPos4& p) const {
    return index_.Tree().Nearest(p, [&](int k) { return To(segs_[static_cast<size_t>(k)], p); });
}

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
    // The point tested lies the distance away from the other polyline, so
    // the winding around it is clear, where the nearest-segment test could
    // tie at a corner the loop rounds.
    return inward ? Encloses(outline, PlineStartPoint(loop)) : Encloses(loop, PlineStartPoint(outline));
}

}  // namespace tolvex
