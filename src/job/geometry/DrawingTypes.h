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

// A segment of a loaded program's preview path: a Pline3DSegment in doubles,
// half its size, because a long program's preview holds one per line. The
// preview is drawn, measured and at most saved as a drawing, never machined:
// what runs is the program's own text. A double keeps some 15 significant
// digits, far beyond the micrometres any view, box or saved drawing shows.
struct PathSegment3D {
    double angle = 0;
    double x = 0;
    double y = 0;
    double z = 0;
};

}  // namespace tolvex
