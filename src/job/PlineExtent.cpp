/*
 * Computes the XY box of polylines whose segments are lines or arcs. The two extent functions feed
 * their start point and segment array to one shared template, which adds the segment ends and
 * calls GrowByArcXY for the bulge of an arc between them.
 */
#include "job/PlineExtent.h"

#include <cmath>
#include <numbers>

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

void Grow(const PointXY& p, PointXY& min, PointXY& max) {
    min.x = std::fmin(min.x, p.x);
    min.y = std::fmin(min.y, p.y);
    max.x = std::fmax(max.x, p.x);
    max.y = std::fmax(max.y, p.y);
}

template <class Segment>
void GrowBySegments(const PointXY& start, const Segment* segs, int count, PointXY& min, PointXY& max) {
    min = max = start;
    PointXY prev = start;
    for (int i = 0; i < count; ++i) {
        const PointXY end{segs[i].x, segs[i].y};
        if (std::fabs(segs[i].angle) > 1e-6L) GrowByArcXY(prev, end, segs[i].angle, min, max);
        Grow(end, min, max);
        prev = end;
    }
}

}  // namespace

// Rebuilds the circle from chord and turning angle, then tests the four axis directions. From
// (1,0) to (0,1) with π/2, the chord is √2, the radius 1 and the centre (0,0); the directions 0
// and π/2 lie on the arc, π and 3π/2 do not.
void GrowByArcXY(const PointXY& start, const PointXY& end, long double angle, PointXY& min, PointXY& max) {
    const long double chord = std::hypot(end.x - start.x, end.y - start.y);
    const long double half = std::sin(std::fabs(angle) / 2);
    // Without a chord or a usable half-angle sine the radius cannot be derived, so the box stays
    // as it was.
    if (chord <= 1e-12L || half <= 1e-12L) return;
    const long double r = chord / (2 * half);
    const long double toCentre =
        std::atan2(end.y - start.y, end.x - start.x) + (angle > 0 ? 1 : -1) * (kPi - std::fabs(angle)) / 2;
    const long double cx = start.x + r * std::cos(toCentre), cy = start.y + r * std::sin(toCentre);
    const long double from = std::atan2(start.y - cy, start.x - cx);
    for (int k = 0; k < 4; ++k) {
        const long double axis = k * kPi / 2;
        // Turning needed from the start to this axis, measured in the arc's own direction and
        // wrapped to 0..2π; the arc passes the axis when this does not exceed its angle.
        long double travel = angle > 0 ? axis - from : from - axis;
        travel = std::fmod(travel, 2 * kPi);
        if (travel < 0) travel += 2 * kPi;
        if (travel <= std::fabs(angle)) Grow({cx + r * std::cos(axis), cy + r * std::sin(axis)}, min, max);
    }
}

void PlineExtentXY(const PlineEntity* pline, PointXY& min, PointXY& max) {
    GrowBySegments(pline->Start, pline->Segments(), pline->SegmentCount(), min, max);
}

void Pline3DExtentXY(const Pline3DEntity* pline, PointXY& min, PointXY& max) {
    GrowBySegments(PointXY{pline->StartX, pline->StartY}, pline->Segments(), pline->SegmentCount(), min, max);
}

}  // namespace tolvex
