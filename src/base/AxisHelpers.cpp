/*
 * Small helpers that reset, compare and index the four-axis values.
 */
#include "base/AxisHelpers.h"

#include <algorithm>

namespace tolvex {

void ClearPoint(AxisPos4& point) { point = AxisPos4{}; }
void ClearPos64(AxisSteps4& steps) { steps = AxisSteps4{}; }
void ClearAxisFlags(AxisFlags4& flags) { flags = AxisFlags4{}; }

long double MinOfAxes(const AxisPos4& p) { return std::min({p.X, p.Y, p.Z, p.A}); }
long double MaxOfAxes(const AxisPos4& p) { return std::max({p.X, p.Y, p.Z, p.A}); }

long double BrakingDistance(long double v, long double a) { return v * v / (2 * a); }

bool InRange(int32_t low, int32_t high, int32_t value) { return low <= value && value <= high; }

// The reference points into the caller's point, so writing through it changes that axis and it
// must not outlive the point.
long double& AxisOf(AxisPos4& point, int axis) {
    long double* axes[4] = {&point.X, &point.Y, &point.Z, &point.A};
    // The mask keeps the index inside the array: 4 wraps to X and -1 gives A.
    return *axes[axis & 3];
}

long double AxisOf(const AxisPos4& point, int axis) {
    const long double axes[4] = {point.X, point.Y, point.Z, point.A};
    return axes[axis & 3];
}

}  // namespace tolvex
