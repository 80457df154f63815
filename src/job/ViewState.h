#pragma once
#include <array>
#include <cstdint>

#include "base/AxisTypes.h"

namespace tolvex {

// What the job's views keep while the program runs: the path's drawing
// mode, the 2D view's window and the 3D view's camera. Changed by the job
// view's commands, zoom, keys and mouse (mainwindow/view, mainwindow/window)
// and the GL view; kept here, below the job's drawing, which draws into the
// 2D window (job/geometry/EntityDrawing.h).
struct TViewState {
    // Set by the job readers from GLPointPathTreshold and GLNoPathTreshold:
    // the job's path is drawn as points only, or not built at all.
    uint8_t GLPathAsPoints = 0;
    uint8_t GLNoPath = 0;
    // The 2D view's window, set by the zoom commands: the drawing area shown
    // (X and Y of its corners, mm), the drawable size in pixels and the scale
    // in pixels per mm.
    AxisPos4 View2DMin;
    AxisPos4 View2DMax;
    long double View2DWidthPx = 0;
    long double View2DHeightPx = 0;
    long double View2DScale = 0;
    // Up to 17 windows (min X, min Y, max X, max Y); the count is the first
    // value's index of the current one (0, 4 .. 64).
    std::array<long double, 68> View2DHistory{};
    int32_t View2DHistoryCount = 0;
    uint8_t View2DDirty = 1;              // the 2D picture is drawn again from the entities
    long double MouseMmX = 0, MouseMmY = 0;  // last mouse position over the 2D view
    // The 3D view's camera: angles in degrees, the drag's start angles, the
    // distance (negative: away from the viewer), the pan, the pan factors
    // (sine and cosine of ViewRotA, of 270 - ViewRotB), the preset view
    // (1 top, 2 left, 3 front).
    long double ViewRotA = 0, ViewRotB = 0;
    long double ViewRotStartA = 0, ViewRotStartB = 0;
    float CamDist = -100;
    float PanX = 0, PanY = 0, PanZ = 0;
    std::array<long double, 4> PanFactors{0, 1, -1, 0};
    int32_t ViewMode = 1;
    uint8_t GlActive = 0;                 // the GL context is ready
};

extern TViewState ViewState;

}  // namespace tolvex
