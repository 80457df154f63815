#pragma once
#include <cstdint>

#include "base/AxisTypes.h"

namespace tolvex {

void ClearPoint(AxisPos4& point);
void ClearPos64(AxisSteps4& steps);
void ClearAxisFlags(AxisFlags4& flags);

long double MinOfAxes(const AxisPos4& point);
long double MaxOfAxes(const AxisPos4& point);

// Distance to stop from speed v at deceleration a: v*v / (2*a). A deceleration
// of 0 gives an infinite distance; callers guard it where it matters.
long double BrakingDistance(long double v, long double a);

// One axis of a point by its index: 0 X, 1 Y, 2 Z, 3 A.
long double& AxisOf(AxisPos4& point, int axis);
long double AxisOf(const AxisPos4& point, int axis);

// low <= value <= high.
bool InRange(int32_t low, int32_t high, int32_t value);

}  // namespace tolvex
