#include "machine/sequences/JogTravel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "config/Glob.h"

namespace tolvex {

namespace {
constexpr long double kOneMotorStep = 1e-6L;
constexpr int kAxisZ = 2;
}  // namespace

long double StepDelta(int sign, long double step, long double stepsPerMm) {
    return sign * (step < kOneMotorStep ? 1 / stepsPerMm : step);
}

long double TravelEnd(int unit, int axis, int sign) {
    const long double limit = Glob.Limit[static_cast<size_t>(unit)][static_cast<size_t>(axis)];
    // Z counts downwards from its top at 0. The auxiliary interpolators'
    // files keep every limit as a length (>= 0), the main one's Z as the
    // lowest Z: either way its end lies below the top, never above it.
    const bool z = axis == kAxisZ;
    const long double low = z ? -std::fabs(limit) : 0, high = z ? 0 : limit;
    return sign > 0 ? high : low;
}

long double HeldInTravel(int unit, int axis, int sign, long double value) {
    const long double end = TravelEnd(unit, axis, sign);
    return sign > 0 ? std::min(value, end) : std::max(value, end);
}

}  // namespace tolvex
