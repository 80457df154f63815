#pragma once
#include "job/geometry/Canvas2D.h"
#include "job/geometry/Entities.h"
#include "base/AxisTypes.h"

namespace tolvex {

// The 2D view of the drawing: entities in their layers' colours on a canvas,
// mapped through the view window of Glob (View2DMin, View2DMax, View2DScale,
// View2DHeightPx), with travel lines and direction arrows as the view menu's
// checks (ViewMenuChecks) ask.

// Where the entity drawn last ended, in the drawing's own coordinates; the
// redraw sets it before the view list and each drawn entity moves it on.
extern AxisPos4 LastDrawnPos;

// The visible part of the segment P → Q (global coordinates), clipped to the
// view window; a direction arrow only where Q itself is visible.
void DrawLine(const AxisPos4& from, const AxisPos4& to, Canvas2D& canvas);
// The visible arc as chords of at most half a pixel's sagitta; only the last
// chord may carry the direction arrow.
void DrawArc(const AxisPos4& from, const AxisPos4& to, Canvas2D& canvas, long double angle);

namespace TEnPoint {
void DrawPoint(const PointEntity& point, Canvas2D& canvas);
}
namespace TEnPline {
void DrawPline(const PlineEntity& pline, Canvas2D& canvas);
}
namespace TEnSpace {
void DrawSpace(const Pline3DEntity& pline, Canvas2D& canvas);
void DrawSpace(const Path3DEntity& pline, Canvas2D& canvas);
}

}  // namespace tolvex
