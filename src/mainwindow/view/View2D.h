#pragma once
#include "job/geometry/Canvas2D.h"

namespace tolvex {

// The 2D view of the main window (used when the GL view is off): its window
// onto the drawing with a zoom history, the redraw, the mouse position.
// The window's sizes are in Glob (View2DMin .. View2DHistoryCount).

// The main window's client area as the view sees it, set by the window.
struct TView2DClient {
    int Width = 800;
    int Height = 600;
    int PanelSetWidth = 0;     // the settings panel on the right
    int StatusBarsHeight = 0;  // both status bars
};
extern TView2DClient View2DClient;

// Each ends with the matching 3D command when "UseGL" is set.
void ComZoomIn();
void ComZoomPreview();
void ComZoomObject();
void ComZoomLimits();
// The window `ratio` times closer around the mouse position, unless it is
// already below `smallest` mm or the history is full (false then).
bool View2DZoomIn(long double ratio, long double smallest);

// Draws the view afresh on the canvas when View2DDirty is set (returns
// true), then clears it: the fills inside and outside the travel box, the
// grid, the view list with its travel lines from the park position.
bool Draw2DView(Canvas2D& canvas);

// The drawing point (machine mm) under pixel (x, y) of the 2D view, clamped
// to its window; false while the view has no scale yet.
bool View2DPoint(int x, int y, long double& mmX, long double& mmY);
// The mouse over the 2D view at pixel (x, y): MouseMmX/Y clamped to the
// window; the status-bar fields show it in work coordinates (Display::MouseX,
// Display::MouseY).
void View2DMouseMove(int x, int y);

}  // namespace tolvex
