/*
 * Measures distance and direction between two points within the plane set by the global ArcPlane.
 * Both functions take their components from PlaneDelta, so changing ArcPlane changes the results
 * of both.
 */
#include "job/PlaneGeometry.h"

#include <cmath>
#include <numbers>

namespace tolvex {

uint8_t ArcPlane = 1;

namespace {

// The two in-plane components of b − a.
void PlaneDelta(const AxisPos4& a, const AxisPos4& b, long double& u, long double& v) {
    switch (ArcPlane) {
        case 2: u = b.X - a.X; v = b.Z - a.Z; break;
        case 3: u = b.Y - a.Y; v = b.Z - a.Z; break;
        default: u = b.X - a.X; v = b.Y - a.Y; break;
    }
}

}  // namespace

long double PlaneDistance(const AxisPos4& a, const AxisPos4& b) {
    long double u = 0, v = 0;
    PlaneDelta(a, b, u, v);
    return std::hypot(u, v);
}

long double VectorAngle(const AxisPos4& a, const AxisPos4& b) {
    long double u = 0, v = 0;
    PlaneDelta(a, b, u, v);
    if (std::fabs(u) < 1e-6L && std::fabs(v) < 1e-6L) return 0;
    long double angle = std::atan2(v, u);
    // atan2 answers from -π to π; a vector pointing down the second axis gives -π/2 and becomes
    // 3π/2.
    if (angle < 0) angle += 2 * std::numbers::pi_v<long double>;
    return angle;
}

}  // namespace tolvex
