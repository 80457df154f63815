#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// Segments are given by their start and end points and an included angle
// (radians, counterclockwise positive); an angle of at most 1e-6 in magnitude
// is a straight segment. Everything works in the active plane, with the
// drawing model's tolerance of 1e-6 (millimetres and radians).
constexpr long double SegmentTolerance = 1e-6L;

inline bool IsStraight(long double angle) { return angle <= SegmentTolerance && angle >= -SegmentTolerance; }

// `from` moved by `length` in the plane direction `angle`; its other
// coordinates are kept.
AxisPos4 PolarPoint(const AxisPos4& from, long double angle, long double length);

// True when the direction lies on the counterclockwise sweep from `from` to
// `to` (both in [0, 2π)), with the tolerance on both ends and across 0.
bool InSweep(long double direction, long double from, long double to);

// The sweep of the arc (start, end, angle) as a counterclockwise range:
// from its start radius angle to its end radius angle, swapped for a
// clockwise arc.
void ArcSweep(const AxisPos4& start, const AxisPos4& end, long double angle, long double& from, long double& to);

// The signed part of an arc of `angle` that runs from the radius direction
// `fromDir` to `toDir`. A point on the arc may lie a rounding error outside
// it; the part is then held to the nearer end instead of turning a full
// circle the wrong way.
long double ArcPartAngle(long double angle, long double fromDir, long double toDir);

// The point of the arc halfway along it.
AxisPos4 ArcMidpoint(const AxisPos4& start, const AxisPos4& end, long double angle);

// Distance from P to the line AB, with the foot point; true when the foot
// lies on the segment.
bool PointToLine(const AxisPos4& p, const AxisPos4& a, const AxisPos4& b, long double& distance, AxisPos4& foot);
// Distance from P to the arc's circle along the radius, with the foot point;
// true when the foot lies on the arc.
bool PointToArc(const AxisPos4& p, const AxisPos4& start, const AxisPos4& end, long double angle,
                long double& distance, AxisPos4& foot);

// The corners of the box of the arc, its extreme points included.
void ArcBounds(const AxisPos4& start, const AxisPos4& end, long double angle, AxisPos4& min, AxisPos4& max);

// The two plane coordinates of a point in the active plane (u, v); 0 for an
// unknown plane.
long double PlaneU(const AxisPos4& p);
long double PlaneV(const AxisPos4& p);

}  // namespace tolvex
