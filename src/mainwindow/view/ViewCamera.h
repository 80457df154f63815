#pragma once
#include <array>

namespace tolvex {

// The 3D view's camera (ViewRotA/B, CamDist, PanX..Z, ViewMode in Glob) and
// the colours the renderer takes from the settings.

// Red, green, blue of a settings colour (red in the low byte), each byte / 255.
using GlRgb = std::array<float, 3>;
GlRgb GlColour(int colour);

struct TGlColours {
    GlRgb Pos, Back, OutLim, Lim, MinMax, Symb, TcPos;
};
extern TGlColours GlColours;

// Converts the colour settings; unless keepCamera, fits the camera to the
// loaded job (JobFileName set) or to the travel box.
void GlApplyColours(bool keepCamera);
// After a job load or a configuration change: the colours and fit, then the
// view form redoes its viewport (display target Display::GlView).
void GlResetView(bool keepCamera);

// The operator moves the camera a step at a time (a wheel notch, a pan key,
// a held zoom panel's tick): the view's display Display::GlView is shown
// GlCameraStepping, and the view draws the picture of a moving camera until
// the steps have stopped for a moment, then the exact one.
constexpr const char* GlCameraStepping = "stepping";
void GlCameraStepped();

// The YLP operator screen draws the view on its own demand: its timer runs
// only while the screen shows the view (its View action) or a job runs
// from it, so the tool's marker and the executed path follow the machine.
// Shown on Display::GlView.
constexpr const char* GlScreenTimerOn = "timer on";
constexpr const char* GlScreenTimerOff = "timer off";
void GlScreenTimer(bool on);

void GlZoomIn();
void GlZoomOut();
void GlZoomBack();

// One step is "PanRatio" x 10 mm on the ground plane along the screen's
// axes as the view angles turn them.
void GlUpdatePanFactors();
void GlPanRight();
void GlPanLeft();
void GlPanUp();
void GlPanDown();

// Preset angles; each also keeps them as the start of a mouse drag and
// shows them in the status bar.
void GlViewTop();
void GlViewLeft();
void GlViewFront();
// The camera's angles are shown on Display::ViewAngleA and ViewAngleB.

void GlZoomObject();
void GlZoomLimits();

// A mouse drag over the 3D view: dx, dy pixels from the drag's start over a
// view of width w and height h (whole width = 360 degrees, height = 180).
void GlDragRotate(long double dx, long double dy, long double w, long double h);

}  // namespace tolvex
