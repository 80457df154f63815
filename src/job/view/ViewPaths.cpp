/*
 * Passes path-drawing calls on to the sink installed at the moment, handing it NcCurPos where a
 * call takes no point, and keeps the flag that says the arrays are being built.
 */
#include "job/view/ViewPaths.h"

namespace tolvex {

AxisPos4 NcCurPos;

namespace {
// Not owned: whoever installs a sink must keep it alive until it is replaced.
ViewPathSink* sink = nullptr;
bool building = false;
}  // namespace

// Saving the old value lets scopes nest: an inner one ending leaves the flag set.
PathsBuildingScope::PathsBuildingScope() : previous_(building) { building = true; }
PathsBuildingScope::~PathsBuildingScope() { building = previous_; }
bool PathsBeingBuilt() { return building; }

void InstallViewPathSink(ViewPathSink* s) { sink = s; }

ViewPathSinkScope::ViewPathSinkScope(ViewPathSink& s) : previous_(sink) { sink = &s; }
ViewPathSinkScope::~ViewPathSinkScope() { sink = previous_; }

void GlClearPaths() {
    if (sink) sink->ClearPaths();
}
void GlResetView(int flag) {
    if (sink) sink->ResetView(flag);
}
void GlBeginLayer(int layer) {
    if (sink) sink->BeginLayer(layer);
}
void GlAddRapid() {
    if (sink) sink->AddRapid(NcCurPos);
}
void GlAddFeed() {
    if (sink) sink->AddFeed(NcCurPos);
}
void GlAddArc(const AxisPos4& start, const AxisPos4& centre, const AxisPos4& end, bool clockwise) {
    if (sink) sink->AddArc(start, centre, end, clockwise);
}
void GlSetPrevPoint() {
    if (sink) sink->SetPrevPoint(NcCurPos);
}
void GlSetCurPoint() {
    if (sink) sink->SetCurPoint(NcCurPos);
}

}  // namespace tolvex
