#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>

#include "job/geometry/DrawingTypes.h"
#include "base/AxisTypes.h"

namespace tolvex {

// The plane in which the plane-dependent routines work: 1 XY (u = X, v = Y),
// 2 XZ (u = X, v = Z), 3 YZ (u = Y, v = Z). Set by the drawing load, the
// program readers, the preview and the executor from the plane words they
// meet. Any other value makes angles and distances 0 and leaves arc centres
// unwritten.
extern uint8_t ActivePlane;

// Drawing records, glyphs and their arcs lie in XY whatever plane the last
// program left active: this holds XY for one scope and gives the plane back.
class XYPlaneScope {
public:
    XYPlaneScope() : saved_(ActivePlane) { ActivePlane = 1; }
    ~XYPlaneScope() { ActivePlane = saved_; }
    XYPlaneScope(const XYPlaneScope&) = delete;
    XYPlaneScope& operator=(const XYPlaneScope&) = delete;

private:
    uint8_t saved_;
};

// Where a point keeps the active plane's two coordinates (u, v); false, and
// nothing written, for an unknown plane.
bool PlaneAxisRefs(AxisPos4& p, long double*& u, long double*& v);
// The active plane's two coordinates of a point; false for an unknown plane.
bool PlaneCoords(const AxisPos4& p, long double& u, long double& v);

// Conversions between the drawing records and four-axis points; the axes a
// record does not hold are 0.
AxisPos4 XYToPoint(const PointXY& p);
PointXY PointToXY(const AxisPos4& p);
void UnpackSegment(const PlineSegment& seg, long double& angle, AxisPos4& end);
PlineSegment PackSegment(const AxisPos4& end, long double angle);
AxisPos4 CopyPointXYZ(const AxisPos4& p);
void UnpackSegment3D(const Pline3DSegment& seg, long double& angle, AxisPos4& end);
Pline3DSegment PackSegment3D(const AxisPos4& end, long double angle);

// Brings the angle into [0, 2π) by one turn at most and snaps values within
// 1e-15 of 0, π/2, π, 3π/2 and 2π onto those constants.
void NormalizeAngle(long double& angle);
// d less whole turns, with d's sign: std::fmod(d, 2π) to the last bit, but
// without fmod's slow 80-bit division where |d| is below two turns (one turn
// off is then exact: the two lie within a factor of two of each other).
// The sign is given by comparisons, not copied: the FPU's copy of a sign
// (fxam, fnstsw) was the slowest step of an arc's box, which asks for four
// of these (inline for it).
inline long double TurnRemainder(long double d) {
    constexpr long double kTurn = 2 * std::numbers::pi_v<long double>;
    const long double a = std::fabs(d);
    if (!(a < 2 * kTurn)) return std::fmod(d, kTurn);
    const long double r = a >= kTurn ? a - kTurn : a;
    // A zero keeps its own sign, a whole negative turn gives -0.
    return d < 0 ? -r : d == 0 ? d : r;
}
// Direction of to − from in the active plane, in [0, 2π); 0 for points that
// coincide within 1e-6.
long double VectorAngle(const AxisPos4& from, const AxisPos4& to);
// The same in the XY plane whatever the active plane.
long double VectorAngleXY(const AxisPos4& from, const AxisPos4& to);

// The directions of to − from in each of the three planes, whatever the
// active plane: XY from (dx, dy), XZ from (dx, dz), YZ from (dy, dz), each
// in [0, 2π). All three are 0 when the points coincide within 1e-6 on X, Y
// and Z; a plane whose two differences are both exactly 0 keeps 0. A pair
// that is not zero counts even when it is tiny, unlike VectorAngle's 1e-6.
struct PlaneDirections {
    long double xy = 0, xz = 0, yz = 0;
};
PlaneDirections PlaneAngles(const AxisPos4& from, const AxisPos4& to);

bool PointsEqual(const AxisPos4& a, const AxisPos4& b);
long double PlaneDistance(const AxisPos4& a, const AxisPos4& b);
long double Distance3D(const AxisPos4& a, const AxisPos4& b);
// Distance3D(a, b) <= limit, without the square root when one axis alone
// already lies farther apart (as most moves do).
bool WithinDistance3D(const AxisPos4& a, const AxisPos4& b, long double limit);
// The same with b's coordinates where they stand: a point put together just
// before would be read back while its copies are still on the way to
// memory, which stalls the processor on every line of a load (inline for
// that loop).
inline bool WithinDistance3D(const AxisPos4& a, const long double& x, const long double& y, const long double& z,
                             long double limit) {
    const long double dx = x - a.X, dy = y - a.Y, dz = z - a.Z;
    if (std::fabs(dx) > limit || std::fabs(dy) > limit || std::fabs(dz) > limit) return false;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= limit;
}
// Inline: the extents shift each arc's three points by the local offset.
inline AxisPos4 AddPoints(const AxisPos4& a, const AxisPos4& b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z, a.A + b.A};
}

// Cosine of the angle at the corner C between P and N (X, Y, Z only):
// −1 for a straight continuation, +1 for a full reversal, 0 when C coincides
// with a neighbour.
long double CornerCosine(const AxisSteps4& prev, const AxisSteps4& corner, const AxisSteps4& next);

// The circle of the arc from start to end turning through `angle` (|angle|
// above 1e-6): the centre's two plane coordinates are written into `centre`,
// its other coordinates are left as they are. A positive angle puts the
// centre left of the chord.
void ArcFromChord(const AxisPos4& start, const AxisPos4& end, long double angle, AxisPos4& centre,
                  long double& radius);
// The point at `angle` about the centre at `radius` in the active plane, its
// other coordinates from `base`; `base` itself for an unknown plane.
AxisPos4 PointOnCircle(const AxisPos4& base, const AxisPos4& centre, long double radius, long double angle);
// The same from the angle's cosine and sine, for a caller that uses one angle
// over and over.
AxisPos4 PointOnCircle(const AxisPos4& base, const AxisPos4& centre, long double radius, long double cosAngle,
                       long double sinAngle);
// Directions from the arc's centre to its start and to its end, in [0, 2π).
long double StartRadiusAngle(const AxisPos4& start, const AxisPos4& end, long double angle);
long double EndRadiusAngle(const AxisPos4& start, const AxisPos4& end, long double angle);

}  // namespace tolvex
