/*
 * Keeps a window in millimetres onto the job, maps it to pixels and paints the 2D view through it.
 * Fits and zooms change the window and scale in ViewState and set View2DDirty; Draw2DView repaints
 * when that flag is set and then clears it. A fit must come first, because it sets the pixel area,
 * the scale and the start of the zoom history that the other steps rely on. Mouse moves go the
 * opposite way, from pixel to millimetres, and leave behind the point the next zoom centres on.
 */
#include "mainwindow/view/View2D.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Operator.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/EntityDrawing.h"
#include "job/geometry/GroupGeometry.h"
#include "job/ViewMenuChecks.h"
#include "mainwindow/view/ViewCamera.h"
#include "job/ViewState.h"

namespace tolvex {

// FitWindow subtracts the panel and status bars from this size to get the scale, while Draw2DView
// paints all of it. A new size therefore reaches the scale only at the next fit.
TView2DClient View2DClient;

namespace {

// Counts go in steps of four, one window each, so the last window fills elements 64 to 67 of the
// history.
constexpr int kHistoryTop = 64;  // the count of the 17th window

void StoreWindow(int at) {
    auto& h = ViewState.View2DHistory;
    h[static_cast<size_t>(at)] = ViewState.View2DMin.X;
    h[static_cast<size_t>(at) + 1] = ViewState.View2DMin.Y;
    h[static_cast<size_t>(at) + 2] = ViewState.View2DMax.X;
    h[static_cast<size_t>(at) + 3] = ViewState.View2DMax.Y;
}

void RestoreWindow(int at) {
    const auto& h = ViewState.View2DHistory;
    ViewState.View2DMin.X = h[static_cast<size_t>(at)];
    ViewState.View2DMin.Y = h[static_cast<size_t>(at) + 1];
    ViewState.View2DMax.X = h[static_cast<size_t>(at) + 2];
    ViewState.View2DMax.Y = h[static_cast<size_t>(at) + 3];
}

// The box widened by 1 % on each side, fitted to the drawable area with one
// scale for both axes; the history restarts at it.
void FitWindow(AxisPos4 mn, AxisPos4 mx) {
    // Both margins are taken before either corner moves, so the sides grow equally: 0 to 100
    // becomes -1 to 101.
    const long double mX = (mx.X - mn.X) / 100, mY = (mx.Y - mn.Y) / 100;
    mn.X -= mX, mx.X += mX, mn.Y -= mY, mx.Y += mY;
    TViewState& view = ViewState;
    view.View2DWidthPx = std::max(1, View2DClient.Width - View2DClient.PanelSetWidth - 1);
    view.View2DHeightPx = std::max(1, View2DClient.Height - View2DClient.StatusBarsHeight - 1);
    const long double w = std::max(mx.X - mn.X, 1e-9L), h = std::max(mx.Y - mn.Y, 1e-9L);
    // The tighter axis sets the scale and the other is stretched from its lower end, so spare room
    // appears at the top or right. A widened box of 200 x 100 mm on 800 x 600 pixels gets scale 4
    // and becomes 150 mm high.
    if (w / h > view.View2DWidthPx / view.View2DHeightPx) {
        view.View2DScale = view.View2DWidthPx / w;
        mx.Y = mn.Y + view.View2DHeightPx / view.View2DScale;
    } else {
        view.View2DScale = view.View2DHeightPx / h;
        mx.X = mn.X + view.View2DWidthPx / view.View2DScale;
    }
    view.View2DMin = mn;
    view.View2DMax = mx;
    view.View2DHistoryCount = 0;
    StoreWindow(0);
    view.View2DDirty = 1;
}

void Widen(AxisPos4& mn, AxisPos4& mx, const AxisPos4& a, const AxisPos4& b) {
    mn.X = std::min(mn.X, a.X), mn.Y = std::min(mn.Y, a.Y);
    mx.X = std::max(mx.X, b.X), mx.Y = std::max(mx.Y, b.Y);
}

// An entity for which GetEntityBounds returns false leaves the box as it was.
void EntityBox(const EntityRecord& r, AxisPos4& mn, AxisPos4& mx) {
    AxisPos4 a, b;
    if (GetEntityBounds(r, a, b)) Widen(mn, mx, a, b);
}

int Column(long double x) { return static_cast<int>(std::nearbyint((x - ViewState.View2DMin.X) * ViewState.View2DScale)); }
// Pixel rows run downwards and Y upwards, so View2DMin.Y lands on row View2DHeightPx and not on
// row 0.
int Row(long double y) {
    return static_cast<int>(std::nearbyint(ViewState.View2DHeightPx - (y - ViewState.View2DMin.Y) * ViewState.View2DScale));
}

// The parts of the window outside the travel box.
void FillOutside(Canvas2D& canvas, int w, int h) {
    const TGlob& g = Glob;
    const int32_t col = g.OutLimColor;
    const long double lx = g.Limit[0][0], ly = g.Limit[0][1];
    if (ViewState.View2DMin.X < 0) canvas.FillRect(0, 0, std::min(Column(0), w), h, col);
    if (ViewState.View2DMin.Y < 0) canvas.FillRect(0, std::max(Row(0), -1) + 1, w, h, col);
    if (lx < ViewState.View2DMax.X) canvas.FillRect(Column(lx) + 1, 0, w, h, col);
    if (ly < ViewState.View2DMax.Y) canvas.FillRect(0, 0, w, std::min(Row(ly), h + 1), col);
}

void DrawGrid(Canvas2D& canvas) {
    const TGlob& g = Glob;
    // Below 6 pixels a step no grid is drawn, which also bounds the number of points the loops
    // set. The test for a positive distance must stay ahead of them, since a zero step would never
    // end.
    if (!ViewMenuChecks.GridOnMnu || !(g.GridDist > 0) || g.GridDist * ViewState.View2DScale < 6) return;
    canvas.SetPen({g.GridColor, 1, PenMode::Copy, PenStyle::Solid});
    // Starting at a multiple of the distance ties the grid to the coordinates, not to the window.
    // The nearest multiple may lie up to half a step outside: from 12 with distance 5 it starts at
    // 10.
    const long double x0 = std::nearbyint(ViewState.View2DMin.X / g.GridDist) * g.GridDist;
    const long double y0 = std::nearbyint(ViewState.View2DMin.Y / g.GridDist) * g.GridDist;
    for (long double x = x0; x <= ViewState.View2DMax.X; x += g.GridDist)
        for (long double y = y0; y <= ViewState.View2DMax.Y; y += g.GridDist) canvas.SetPixel(Column(x), Row(y));
}

}  // namespace

// Refuses, changing nothing, when either side is already under the smallest size, the history is
// full or the ratio is not positive. Otherwise the new window is centred on the last mouse
// position: at ratio 2, 100 mm over 800 pixels becomes 50 mm and the scale goes from 8 to 16.
bool View2DZoomIn(long double ratio, long double smallest) {
    TViewState& view = ViewState;
    const long double w = view.View2DMax.X - view.View2DMin.X, h = view.View2DMax.Y - view.View2DMin.Y;
    if (w < smallest || h < smallest || view.View2DHistoryCount >= kHistoryTop || !(ratio > 0)) return false;
    // The window being left is stored at the raised count, before it is overwritten.
    // ComZoomPreview reads at the count first and lowers it afterwards, so the two orders must
    // match.
    view.View2DHistoryCount += 4;
    StoreWindow(view.View2DHistoryCount);
    const long double nw = w / ratio, nh = h / ratio;
    view.View2DMin.X = view.MouseMmX - nw / 2, view.View2DMax.X = view.MouseMmX + nw / 2;
    view.View2DMin.Y = view.MouseMmY - nh / 2, view.View2DMax.Y = view.MouseMmY + nh / 2;
    view.View2DScale = view.View2DWidthPx * ratio / w;
    view.View2DDirty = 1;
    return true;
}

void ComZoomIn() {
    // The GL view zooms only when the 2D view did, so a refused zoom adds no GL step for
    // ComZoomPreview to undo.
    if (View2DZoomIn(Glob.ZoomInRatio, 0.05L) && Glob.UseGL) GlZoomIn();
}

void ComZoomPreview() {
    TGlob& g = Glob;
    if (ViewState.View2DHistoryCount < 4) return;
    RestoreWindow(ViewState.View2DHistoryCount);
    ViewState.View2DHistoryCount -= 4;
    // The history holds corners only, so the scale is worked out again from the width.
    // View2DWidthPx still fits them, as only a fit changes it and that empties the history.
    ViewState.View2DScale = ViewState.View2DWidthPx / std::max(ViewState.View2DMax.X - ViewState.View2DMin.X, 1e-9L);
    ViewState.View2DDirty = 1;
    if (g.UseGL) GlZoomBack();
}

void ComZoomObject() {
    // The box starts inside out, so a list without bounds leaves minimum above maximum, and the
    // travel box is taken instead.
    AxisPos4 mn{10000, 10000, 0, 0}, mx{-10000, -10000, 0, 0};
    for (const EntityRecord* r = ViewList.Head; r; r = r->Next) EntityBox(*r, mn, mx);
    if (mn.X > mx.X || mn.Y > mx.Y) {
        mn = {0, 0, 0, 0};
        mx = {Glob.Limit[0][0], Glob.Limit[0][1], 0, 0};
    }
    // A single point or a straight line along an axis has no extent on one side; 1 mm each way
    // keeps the scale finite, so a point at 50 shows 49 to 51.
    if (mx.X - mn.X <= 1e-6L) mn.X -= 1, mx.X += 1;
    if (mx.Y - mn.Y <= 1e-6L) mn.Y -= 1, mx.Y += 1;
    FitWindow(GlobToLoc(mn), GlobToLoc(mx));
    if (Glob.UseGL) GlZoomObject();
}

void ComZoomLimits() {
    FitWindow({0, 0, 0, 0}, {Glob.Limit[0][0], Glob.Limit[0][1], 0, 0});
    if (Glob.UseGL) GlZoomLimits();
}

// Returns false and leaves the canvas alone while nothing has changed. Background, outside areas
// and grid go first because later drawing covers them, then the entities in list order.
bool Draw2DView(Canvas2D& canvas) {
    TGlob& g = Glob;
    if (!ViewState.View2DDirty) return false;
    const int w = View2DClient.Width, h = View2DClient.Height;
    canvas.FillRect(0, 0, w, h, g.BackColor);
    FillOutside(canvas, w, h);
    DrawGrid(canvas);
    // The first travel line starts where the machine parks.
    const AxisPos4& park = g.RVymenaNastroje.Park;
    // Set again at each repaint, before the first entity, so that no position from the previous
    // drawing carries over. The park position is shifted by the offset between the two reference
    // points: 10 with RefBodGlob 100 and RefBodLoc 0 gives -90.
    LastDrawnPos = {park.X + g.RefBodLoc.X - g.RefBodGlob.X, park.Y + g.RefBodLoc.Y - g.RefBodGlob.Y,
                    park.Z + g.RefBodLoc.Z - g.RefBodGlob.Z, park.A + g.RefBodLoc.A - g.RefBodGlob.A};
    for (const EntityRecord* r = ViewList.Head; r; r = r->Next) {
        // The casts are unchecked, so Kind must agree with the record's real type; other kinds are
        // skipped.
        switch (r->Kind) {
            case EkPoint: TEnPoint::DrawPoint(static_cast<const PointEntity&>(*r), canvas); break;
            case EkPline: TEnPline::DrawPline(static_cast<const PlineEntity&>(*r), canvas); break;
            case EkPline3D: TEnSpace::DrawSpace(static_cast<const Pline3DEntity&>(*r), canvas); break;
            case EkPath3D: TEnSpace::DrawSpace(static_cast<const Path3DEntity&>(*r), canvas); break;
            default: break;
        }
    }
    ViewState.View2DDirty = 0;
    return true;
}

// The inverse of Column and Row, held within the window so that a pointer over the panel or bars
// gives its edge. With scale 4 and View2DMin.X 10, pixel 100 is 35 mm. Without a positive scale it
// returns false and leaves both outputs untouched.
bool View2DPoint(int x, int y, long double& mmX, long double& mmY) {
    const TViewState& view = ViewState;
    if (!(view.View2DScale > 0)) return false;
    mmX = std::clamp(x / view.View2DScale + view.View2DMin.X, view.View2DMin.X, view.View2DMax.X);
    mmY = std::clamp((view.View2DHeightPx - y) / view.View2DScale + view.View2DMin.Y, view.View2DMin.Y, view.View2DMax.Y);
    return true;
}

void View2DMouseMove(int x, int y) {
    TGlob& g = Glob;
    if (!View2DPoint(x, y, ViewState.MouseMmX, ViewState.MouseMmY)) return;
    // Only the displayed figure is shifted by the reference points; MouseMmX and MouseMmY stay in
    // window coordinates, as View2DZoomIn needs them.
    Op().Show(Display::MouseX, FormatFixed3(ViewState.MouseMmX - g.RefBodGlob.X + g.RefBodLoc.X));
    Op().Show(Display::MouseY, FormatFixed3(ViewState.MouseMmY - g.RefBodGlob.Y + g.RefBodLoc.Y));
}

}  // namespace tolvex
