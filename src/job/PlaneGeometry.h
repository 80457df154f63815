#pragma once
#include <cstdint>

#include "machine/AxisTypes.h"

namespace tolvex {

// The plane of arcs: 1 XY, 2 XZ, 3 YZ; 0 is taken as XY.
extern uint8_t ArcPlane;

// Distance of two points in the plane ArcPlane selects.
long double PlaneDistance(const AxisPos4& a, const AxisPos4& b);

// Direction of the vector a → b in the plane ArcPlane selects, 0 to 2π, the
// plane's first axis being 0 and its second π/2; 0 when the points coincide
// within 1e-6.
long double VectorAngle(const AxisPos4& a, const AxisPos4& b);

}  // namespace tolvex
