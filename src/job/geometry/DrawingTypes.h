#pragma once

namespace tolvex {

// A point of the drawing records: x then y, millimetres.
struct PointXY {
    long double x = 0;
    long double y = 0;
};

// One segment of a 2D polyline, running from the end of the previous segment
// (or the polyline's start) to its own end. An angle of at most 1e-6 in
// magnitude is a straight segment; otherwise the segment is an arc turning
// through the angle (radians, counterclockwise positive).
struct PlineSegment {
    long double angle = 0;
    long double x = 0;
    long double y = 0;
};

// A segment of a 3D polyline: the arc lies in the XY projection, Z varies along it.
struct Pline3DSegment {
    long double angle = 0;
    long double x = 0;
    long double y = 0;
    long double z = 0;
};

}  // namespace tolvex
