#pragma once
#include "job/geometry/Canvas2D.h"
#include "job/geometry/Entities.h"
#include "job/geometry/SegmentIntersect.h"
#include "base/AxisTypes.h"

namespace tolvex {

// Segment k of a 2D polyline: from the previous end (or the start point) to
// its own end.
SegmentRef PlineSegmentAt(const PlineEntity& pline, int k);
AxisPos4 PlineStartPoint(const PlineEntity& pline);
AxisPos4 PlineLastEnd(const PlineEntity& pline);

// How far a point is from a segment as the nearest-segment searches measure
// it: to the foot of its perpendicular where that lies on the segment, else to
// the segment's end.
long double SegmentDistance(const AxisPos4& p, const SegmentRef& s);

// Grows the box min–max by a point, in X and Y.
void GrowBox(const AxisPos4& p, AxisPos4& min, AxisPos4& max);

namespace TEnPoint {
void MovePoint(PointEntity& point, const AxisPos4& offset);
}

namespace TEnPline {
// Start and segment ends move by the offset's X and Y; angles stay.
void MovePline(PlineEntity& pline, const AxisPos4& offset);
// The box of the polyline, the extreme points of its arcs included.
void GetPlineBounds(const PlineEntity& pline, AxisPos4& min, AxisPos4& max);
long double PlineLength(const PlineEntity& pline);
// True when open: one segment, a there-and-back of two, or an end more than
// 0.01 from the start. Sets or clears the closed flag.
bool CheckPlineOpen(PlineEntity& pline);
// True when the closed polyline runs clockwise (by its total turning); sets
// or clears the clockwise flag. An open polyline gives false and keeps it.
bool PlineOrientation(PlineEntity& pline);
// The segment nearest to the point and its distance.
int NearestSegment(const PlineEntity& pline, const AxisPos4& p, long double& distance);
// True when the point lies to the right of the direction of travel at the
// polyline's nearest segment.
bool PointSideOfPline(const PlineEntity& pline, const AxisPos4& p);
// True when the point lies inside the closed polyline.
bool PointInPline(PlineEntity& pline, const AxisPos4& p);
}  // namespace TEnPline

namespace TEnSpace {
// Start and segment ends move in X and Y; with a canvas the moved polyline
// is drawn on it.
void MoveSpace(Pline3DEntity& pline, const AxisPos4& offset, Canvas2D* canvas = nullptr);
void MoveSpace(Path3DEntity& pline, const AxisPos4& offset, Canvas2D* canvas = nullptr);
// The box of the polyline's XY projection.
void GetSpaceBounds(const Pline3DEntity& pline, AxisPos4& min, AxisPos4& max);
void GetSpaceBounds(const Path3DEntity& pline, AxisPos4& min, AxisPos4& max);
}  // namespace TEnSpace

}  // namespace tolvex
