/*
 * Moves the 3D camera by writing ViewState's angles, pans and distance, and turns the colour
 * settings into the floats held in GlColours. Presets and mouse drags both recompute the pan
 * factors after changing the angles, and the pan steps read those factors so that they follow the
 * screen's axes. The two fits set the pans to the negated centre of a box first and derive the
 * distance from them afterwards. Steps, drags and fits draw nothing; the view is told separately
 * through Display::GlView.
 */
#include "mainwindow/view/ViewCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Numbers.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "job/program/LoadedJob.h"
#include "job/ViewState.h"

namespace tolvex {

TGlColours GlColours;

namespace {

long double Radians(long double degrees) { return degrees * std::numbers::pi_v<long double> / 180; }

// With PanRatio 0.1 a pan step is 1 mm.
float Step() { return static_cast<float>(Glob.PanRatio * 10); }

void ShowAngles() {
    Op().Show(Display::ViewAngleA, FormatFixed3(ViewState.ViewRotA));
    Op().Show(Display::ViewAngleB, FormatFixed3(ViewState.ViewRotB));
}

// The start angles are set along with the current ones because GlDragRotate measures from them;
// otherwise the next drag would jump back to the angles before the preset.
void SetAngles(long double a, long double b) {
    ViewState.ViewRotA = ViewState.ViewRotStartA = a;
    ViewState.ViewRotB = ViewState.ViewRotStartB = b;
    GlUpdatePanFactors();
    ShowAngles();
}

// The camera distance that shows a box of the given sizes from the preset view.
void FitDistance(long double dX, long double dY, long double dZ) {
    // CamDist is negative in front of the box and the 1.2 leaves a margin around its larger
    // visible side. In the default case a box of 800 x 600 x 200 with PanZ -100 gives -(960 - 100)
    // = -860.
    switch (ViewState.ViewMode) {
        case 2: ViewState.CamDist = static_cast<float>(ViewState.PanX - std::max(dY, dZ) * 1.2L); break;
        case 3: ViewState.CamDist = static_cast<float>(ViewState.PanY - std::max(dX, dZ) * 1.2L); break;
        default: ViewState.CamDist = static_cast<float>(-(std::max(dX, dY) * 1.2L + ViewState.PanZ)); break;
    }
}

}  // namespace

GlRgb GlColour(int colour) {
    // Colour 0x0080FF gives red 1, green 128 / 255 (about 0.502) and blue 0.
    const auto byte = [&](int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; };
    return {byte(0), byte(8), byte(16)};
}

void GlApplyColours(bool keepCamera) {
    const TGlob& g = Glob;
    // The list is positional and must keep the field order of TGlColours.
    GlColours = {GlColour(g.GLPosColor), GlColour(g.BackColor),   GlColour(g.OutLimColor), GlColour(g.GLLimColor),
                 GlColour(g.GLMinMaxColor), GlColour(g.GLSymbColor), GlColour(g.GLTCPosColor)};
    if (keepCamera) return;
    if (!LoadedJob.JobFileName.empty())
        GlZoomObject();
    else
        GlZoomLimits();
}

void GlResetView(bool keepCamera) {
    GlApplyColours(keepCamera);
    Op().Show(Display::GlView, "");
}

// The 2D view has no display of that name: a zoom panel held over it
// would log one missing.
void GlCameraStepped() {
    if (Glob.UseGL) Op().Show(Display::GlView, GlCameraStepping);
}

void GlScreenTimer(bool on) {
    if (Glob.UseGL) Op().Show(Display::GlView, on ? GlScreenTimerOn : GlScreenTimerOff);
}

// Moving closer raises CamDist towards zero. From -10 upwards the step shrinks to a tenth of
// ZoomInRatio, below it is one and a half times the ratio. With a ratio of 20, -100 becomes -70,
// and a step out from there gives -90, so the two do not cancel.
void GlZoomIn() { ViewState.CamDist += static_cast<float>(Glob.ZoomInRatio * (ViewState.CamDist >= -10 ? 0.1L : 1.5L)); }
void GlZoomOut() { ViewState.CamDist -= static_cast<float>(Glob.ZoomInRatio); }
void GlZoomBack() { GlZoomOut(); }

void GlUpdatePanFactors() {
    // The front view's tilt of 90 gives b = 180 and a cosine of -1; the top view's 0 gives b = 270
    // and a cosine of 0.
    const long double a = Radians(ViewState.ViewRotA), b = Radians(270 - ViewState.ViewRotB);
    ViewState.PanFactors = {std::sin(a), std::cos(a), std::sin(b), std::cos(b)};
}

// The tilt factor is taken as -1, its value in the front view: with the
// cosine of the tilt the steps vanish in the top view, the one shown at
// start-up, and flip their sense beyond it.
void GlPanRight() {
    // At ViewRotA 0 the whole step goes into PanX; at -90, the left view, the sine is -1 and it
    // goes into PanY instead.
    const float s = Step(), sA = static_cast<float>(ViewState.PanFactors[0]), cA = static_cast<float>(ViewState.PanFactors[1]);
    ViewState.PanX += cA * s;
    ViewState.PanY -= sA * s;
}
void GlPanLeft() {
    const float s = Step(), sA = static_cast<float>(ViewState.PanFactors[0]), cA = static_cast<float>(ViewState.PanFactors[1]);
    ViewState.PanX -= cA * s;
    ViewState.PanY += sA * s;
}
void GlPanUp() {
    const float s = Step(), sA = static_cast<float>(ViewState.PanFactors[0]), cA = static_cast<float>(ViewState.PanFactors[1]);
    ViewState.PanX += sA * s;
    ViewState.PanY += cA * s;
}
void GlPanDown() {
    const float s = Step(), sA = static_cast<float>(ViewState.PanFactors[0]), cA = static_cast<float>(ViewState.PanFactors[1]);
    ViewState.PanX -= sA * s;
    ViewState.PanY -= cA * s;
}

void GlViewTop() { SetAngles(0, 0); }
void GlViewLeft() { SetAngles(-90, 90); }
void GlViewFront() { SetAngles(0, 90); }

void GlZoomObject() {
    const AxisPos4& mn = LoadedJob.ExtentsMcsMin;
    const AxisPos4& mx = LoadedJob.ExtentsMcsMax;
    const AxisPos4& g = Glob.RefBodGlob;
    const AxisPos4& l = Glob.RefBodLoc;
    // This is the negated centre of the job after its shift by g - l. With extents 10 to 50 and a
    // shift of 100 it gives -20 - 110 = -130.
    ViewState.PanX = static_cast<float>(-((mx.X - mn.X) / 2) - (g.X - l.X + mn.X));
    ViewState.PanY = static_cast<float>(-((mx.Y - mn.Y) / 2) - (g.Y - l.Y + mn.Y));
    ViewState.PanZ = static_cast<float>((mn.Z - mx.Z) / 2 - (g.Z - l.Z + mn.Z));
    // Must follow the pans, since FitDistance reads the one along the viewing direction.
    FitDistance(mx.X - mn.X, mx.Y - mn.Y, mx.Z - mn.Z);
}

void GlZoomLimits() {
    const long double lx = Glob.Limit[0][0], ly = Glob.Limit[0][1], lz = Glob.Limit[0][2];
    // The travel box is taken to start at zero, so its centre is half of each limit.
    ViewState.PanX = static_cast<float>(-lx / 2);
    ViewState.PanY = static_cast<float>(-ly / 2);
    ViewState.PanZ = static_cast<float>(-lz / 2);
    FitDistance(lx, ly, lz);
}

void GlDragRotate(long double dx, long double dy, long double w, long double h) {
    // A view without an area would divide by zero below.
    if (w <= 0 || h <= 0) return;
    // dx and dy count from the drag's start, so repeated calls replace the angle instead of adding
    // up. 100 pixels over a width of 800 turn the view by -45 degrees.
    ViewState.ViewRotA = ViewState.ViewRotStartA - 360 * dx / w;
    ViewState.ViewRotB = ViewState.ViewRotStartB - 180 * dy / h;
    GlUpdatePanFactors();
    ShowAngles();
}

}  // namespace tolvex
