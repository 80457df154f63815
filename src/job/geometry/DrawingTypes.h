#pragma once
#include <cstddef>
#include <cstring>
#include <limits>

namespace tolvex {

// A point of the drawing records: x then y, millimetres.
struct PointXY {
    long double x = 0;
    long double y = 0;
};

// A long double kept in the ten bytes that hold its value. In memory the
// type takes sixteen, six of them padding; a drawing of millions of points
// and segments holds these, and a plot or drill file would take four times
// its own size. The value read back is the one stored, to the bit: the
// generated program and the extents are worked out from it.
class PackedReal {
public:
    PackedReal() = default;
    PackedReal(long double value) { std::memcpy(bytes_, &value, kBytes); }
    operator long double() const {
        long double value = 0;
        std::memcpy(&value, bytes_, kBytes);
        return value;
    }
    PackedReal& operator+=(long double d) { return *this = *this + d; }
    PackedReal& operator-=(long double d) { return *this = *this - d; }

private:
    static constexpr size_t kBytes = 10;
    static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= kBytes,
                  "the 80-bit extended format");
    unsigned char bytes_[kBytes] = {};
};

// A point as a record keeps it (PackedReal).
struct PackedPointXY {
    PackedReal x;
    PackedReal y;

    PackedPointXY() = default;
    PackedPointXY(long double px, long double py) : x(px), y(py) {}
    PackedPointXY(const PointXY& p) : x(p.x), y(p.y) {}
    operator PointXY() const { return {x, y}; }
};

// One segment of a 2D polyline, running from the end of the previous segment
// (or the polyline's start) to its own end. An angle of at most 1e-6 in
// magnitude is a straight segment; otherwise the segment is an arc turning
// through the angle (radians, counterclockwise positive). Packed: a polyline
// record holds its segments, and a drawing may hold millions.
struct PlineSegment {
    PackedReal angle = 0;
    PackedReal x = 0;
    PackedReal y = 0;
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
