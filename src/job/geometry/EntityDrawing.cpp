/*
 * Draws points, polylines and space polylines on a 2D canvas. Each entity passes through
 * BeginEntity, which refuses hidden layers, may draw a dotted line from LastDrawnPos and leaves
 * the solid pen selected. Segments are then converted by LocToGlob and go to DrawLine, or to
 * DrawArc, which splits an arc into chords for DrawLine. Clipping works in global coordinates, and
 * only the clipped piece is turned into pixels. LastDrawnPos is shared by the entity routines and
 * stays in local coordinates, so the travel lines depend on the order of drawing.
 */
#include "job/geometry/EntityDrawing.h"

#include <algorithm>
#include <cmath>

#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "job/geometry/Geometry4.h"
#include "job/geometry/SegmentGeometry.h"
#include "job/ViewMenuChecks.h"
#include "job/ViewState.h"

namespace tolvex {

AxisPos4 LastDrawnPos;

namespace {

constexpr long double kArrowSpread = 0.4L;  // radians either side of the segment
constexpr long double kArrowLength = 10;    // pixels

void UsePen(Canvas2D& canvas, int32_t color, PenMode mode, PenStyle style) { canvas.SetPen({color, 1, mode, style}); }

struct Pixel {
    int x = 0;
    int y = 0;
};

// Pixel rows grow downwards while Y grows upwards, hence the subtraction from the height. With the
// window's minimum at (0, 0), scale 2 and height 100, the point (10, 10) lands on pixel (20, 80).
Pixel ToPixel(long double x, long double y) {
    const TViewState& view = ViewState;
    return {static_cast<int>(std::nearbyint((x - view.View2DMin.X) * view.View2DScale)),
            static_cast<int>(std::nearbyint(view.View2DHeightPx - (y - view.View2DMin.Y) * view.View2DScale))};
}

bool InWindow(long double x, long double y) {
    const TViewState& view = ViewState;
    return x >= view.View2DMin.X && x <= view.View2DMax.X && y >= view.View2DMin.Y && y <= view.View2DMax.Y;
}

void DrawArrow(const AxisPos4& from, const AxisPos4& to, Pixel tip, Canvas2D& canvas) {
    // Points from the tip back along the segment. For a segment running right it is π, so the
    // strokes end 9 pixels left of the tip, 4 above and 4 below it.
    const long double back = VectorAngleXY(to, from);
    for (long double side : {-kArrowSpread, kArrowSpread}) {
        canvas.MoveTo(tip.x, tip.y);
        canvas.LineTo(tip.x + static_cast<int>(std::nearbyint(kArrowLength * std::cos(back + side))),
                      tip.y - static_cast<int>(std::nearbyint(kArrowLength * std::sin(back + side))));
    }
}

void DrawPiece(const AxisPos4& u, const AxisPos4& v, bool arrow, Canvas2D& canvas) {
    const Pixel pu = ToPixel(u.X, u.Y);
    const Pixel pv = ToPixel(v.X, v.Y);
    canvas.MoveTo(pu.x, pu.y);
    canvas.LineTo(pv.x, pv.y);
    // Marks the end even when both ends round to the same pixel.
    canvas.SetPixel(pv.x, pv.y);
    if (arrow && ViewMenuChecks.DirectionMnu && (std::abs(pv.x - pu.x) > 8 || std::abs(pv.y - pu.y) >= 9))
        DrawArrow(u, v, pv, canvas);
}

// Clips the parameter range [t0, t1] of p + t d to one edge condition
// (q + t·k ≥ 0); false when nothing is left.
bool ClipEdge(long double k, long double q, long double& t0, long double& t1) {
    // The segment runs parallel to this edge, so q alone decides and the division by zero is
    // avoided.
    if (k == 0) return q >= 0;
    const long double t = -q / k;
    // A growing value enters the window at t, a falling one leaves it there. With from.X = -5, dx
    // = 20 and the left edge at 0, k = 20 and q = -5 give t0 = 0.25.
    if (k > 0) {
        t0 = std::max(t0, t);
    } else {
        t1 = std::min(t1, t);
    }
    return t0 <= t1;
}

int32_t LayerColor(uint8_t layer, bool& shown) {
    // Layer numbers above LayerCount share the record at that index.
    const LayerRecord& rec = Glob.Layer[std::min<int>(layer, LayerCount)];
    shown = rec.Show != 0;
    return rec.Color;
}

// The travel line from the last entity and the solid pen for this one;
// false when the entity's layer is hidden.
bool BeginEntity(uint8_t layer, const AxisPos4& start, Canvas2D& canvas) {
    bool shown = false;
    const int32_t color = LayerColor(layer, shown);
    // Leaves before LastDrawnPos can change, so the next travel line starts from the last entity
    // that was shown.
    if (!shown) return false;
    if (ViewMenuChecks.PrejezdyMNU) {
        UsePen(canvas, color, PenMode::Merge, PenStyle::Dot);
        DrawLine(LocToGlob(LastDrawnPos), LocToGlob(start), canvas);
    }
    // Must follow the travel line, which has set a dotted merging pen.
    UsePen(canvas, color, PenMode::Copy, PenStyle::Solid);
    return true;
}

void DrawSegment(const AxisPos4& from, const AxisPos4& to, long double angle, Canvas2D& canvas) {
    // A zero angle must not reach DrawArc, where ArcFromChord divides by the sine of half the
    // angle.
    if (IsStraight(angle)) {
        DrawLine(LocToGlob(from), LocToGlob(to), canvas);
    } else {
        DrawArc(LocToGlob(from), LocToGlob(to), canvas, angle);
    }
}

}  // namespace

void DrawLine(const AxisPos4& from, const AxisPos4& to, Canvas2D& canvas) {
    const bool toVisible = InWindow(to.X, to.Y);
    if (InWindow(from.X, from.Y) && toVisible) {
        DrawPiece(from, to, true, canvas);
        return;
    }
    const TViewState& view = ViewState;
    const long double dx = to.X - from.X, dy = to.Y - from.Y;
    long double t0 = 0, t1 = 1;
    // Each edge narrows the same range, so its result feeds the next test. From (-5, 5) to (15, 5)
    // in a window from 0 to 10, the range ends as 0.25 to 0.75 and X runs from 0 to 10.
    if (!ClipEdge(dx, from.X - view.View2DMin.X, t0, t1) || !ClipEdge(-dx, view.View2DMax.X - from.X, t0, t1) ||
        !ClipEdge(dy, from.Y - view.View2DMin.Y, t0, t1) || !ClipEdge(-dy, view.View2DMax.Y - from.Y, t0, t1))
        return;
    AxisPos4 u = from, v = to;
    u.X = from.X + t0 * dx, u.Y = from.Y + t0 * dy;
    if (!toVisible) v.X = from.X + t1 * dx, v.Y = from.Y + t1 * dy;
    DrawPiece(u, v, toVisible, canvas);
}

void DrawArc(const AxisPos4& from, const AxisPos4& to, Canvas2D& canvas, long double angle) {
    // ArcFromChord and StartRadiusAngle work in ActivePlane, which must be XY here; the scope
    // restores it on the early return too.
    XYPlaneScope xy;
    const TViewState& view = ViewState;
    AxisPos4 c = from;
    long double r = 0;
    ArcFromChord(from, to, angle, c, r);
    // Tests the box of the full circle, so an arc outside the window may still pass; DrawLine
    // clips its chords.
    if (c.X + r < view.View2DMin.X || c.X - r > view.View2DMax.X || c.Y + r < view.View2DMin.Y || c.Y - r > view.View2DMax.Y)
        return;
    const long double sagitta = 1 / (2 * view.View2DScale);
    // A chord across the angle α departs from the arc by r(1 - cos(α/2)), which gives the widest
    // step allowed. With r = 100, scale 1 and a half turn, the step is about 0.2 and n is 16. A
    // radius within the tolerance takes one chord, which also keeps acos in its domain.
    const long long n =
        r <= sagitta ? 1 : static_cast<long long>(std::fabs(angle) / (2 * std::acos((r - sagitta) / r))) + 1;
    const long double start = StartRadiusAngle(from, to, angle);
    const bool arrows = ViewMenuChecks.DirectionMnu;
    // DrawPiece reads this global check, so it is off for the inner chords and restored before the
    // last.
    ViewMenuChecks.DirectionMnu = false;
    AxisPos4 a = from;
    for (long long k = 1; k <= n; ++k) {
        // The last chord ends on `to` itself, so rounding leaves no gap before the next segment.
        const AxisPos4 b = k == n ? to : PolarPoint(c, start + angle * k / n, r);
        if (k == n) ViewMenuChecks.DirectionMnu = arrows;
        DrawLine(a, b, canvas);
        a = b;
    }
    ViewMenuChecks.DirectionMnu = arrows;
}

namespace TEnPoint {
void DrawPoint(const PointEntity& point, Canvas2D& canvas) {
    const AxisPos4 at = XYToPoint(point.P);
    if (!BeginEntity(point.Layer, at, canvas)) return;
    const AxisPos4 g = LocToGlob(at);
    if (InWindow(g.X, g.Y)) {
        const Pixel p = ToPixel(g.X, g.Y);
        canvas.Ellipse(p.x - 2, p.y - 2, p.x + 3, p.y + 3);
    }
    // Also reached when the point lies outside the window.
    LastDrawnPos = at;
}
}  // namespace TEnPoint

namespace {
// A polyline in the plane or in space drawn from `s` in the view's plane
// (a space polyline's Z does not show there).
template <class Segment>
void DrawSegments(uint8_t layer, AxisPos4 s, const Segment* seg, int count, Canvas2D& canvas) {
    if (!BeginEntity(layer, s, canvas)) return;
    for (int k = 0; k < count; ++k) {
        const AxisPos4 e = {seg[k].x, seg[k].y, 0, 0};
        DrawSegment(s, e, seg[k].angle, canvas);
        s = e;
    }
    // With no segments this is the polyline's start.
    LastDrawnPos = s;
}
}  // namespace

namespace TEnPline {
void DrawPline(const PlineEntity& pline, Canvas2D& canvas) {
    DrawSegments(pline.Layer, XYToPoint(pline.Start), pline.Segments(), pline.SegmentCount(), canvas);
}
}  // namespace TEnPline

namespace TEnSpace {
void DrawSpace(const Pline3DEntity& pline, Canvas2D& canvas) {
    DrawSegments(pline.Layer, AxisPos4{pline.StartX, pline.StartY, 0, 0}, pline.Segments(), pline.SegmentCount(), canvas);
}
void DrawSpace(const Path3DEntity& pline, Canvas2D& canvas) {
    DrawSegments(pline.Layer, AxisPos4{pline.StartX, pline.StartY, 0, 0}, pline.Segments(), pline.SegmentCount(), canvas);
}
}  // namespace TEnSpace

}  // namespace tolvex
