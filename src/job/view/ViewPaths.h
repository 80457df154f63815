#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// The 3D view's path arrays as the program readers and the preview feed them.
// The program's wiring installs the job view's sink (the path arrays of
// job/view/PathBuffers.h); without one the calls do nothing, so tests can record
// them or leave them out. Rapid and feed segments run from the view's previous point to
// the shared current NC position, which the caller sets first.
class ViewPathSink {
public:
    virtual ~ViewPathSink() = default;
    virtual void ClearPaths() = 0;
    virtual void ResetView(int keepCamera) = 0;
    virtual void BeginLayer(int layer) = 0;
    virtual void AddRapid(const AxisPos4& to) = 0;
    virtual void AddFeed(const AxisPos4& to) = 0;
    // `clockwise` is the sense in the active plane's own axes (ArcTurnsClockwise).
    virtual void AddArc(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, bool clockwise) = 0;
    virtual void SetPrevPoint(const AxisPos4& point) = 0;
    virtual void SetCurPoint(const AxisPos4& point) = 0;
};

// The current NC position shared by the preview and the view.
extern AxisPos4 NcCurPos;

void InstallViewPathSink(ViewPathSink* sink);

// Installs a sink for the lifetime of the scope, then puts back the one before.
class ViewPathSinkScope {
public:
    explicit ViewPathSinkScope(ViewPathSink& sink);
    ~ViewPathSinkScope();
    ViewPathSinkScope(const ViewPathSinkScope&) = delete;
    ViewPathSinkScope& operator=(const ViewPathSinkScope&) = delete;

private:
    ViewPathSink* previous_;
};

// While one stands the arrays are being built: the view draws a frame
// without them. A long load lets the view draw at each step of its
// progress, and drawing the arrays as they grow would take it longer than
// the load itself.
class PathsBuildingScope {
public:
    PathsBuildingScope();
    ~PathsBuildingScope();
    PathsBuildingScope(const PathsBuildingScope&) = delete;
    PathsBuildingScope& operator=(const PathsBuildingScope&) = delete;

private:
    bool previous_;
};
bool PathsBeingBuilt();

void GlClearPaths();
void GlResetView(int flag);
void GlBeginLayer(int layer);
void GlAddRapid();
void GlAddFeed();
void GlAddArc(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, bool clockwise);
void GlSetPrevPoint();
void GlSetCurPoint();

}  // namespace tolvex
