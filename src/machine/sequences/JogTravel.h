#pragma once

namespace tolvex {

// What the jog buttons of the panels and of the service dialog share: the
// meaning of a step and the travel an axis may use.

// A step of this size is the whole travel of its direction.
constexpr long double kWholeTravel = 9999;

// The signed distance of one step (`sign` +1 or -1): a step below 1e-6 is
// one motor step, 1 / `stepsPerMm`; any other is taken as it is.
long double StepDelta(int sign, long double step, long double stepsPerMm);

// The end of an axis's travel (0 X .. 3 A) on interpolator `unit` (0 Ip1,
// 1 Ip2, 2 Ip3) that a move in direction `sign` meets: X, Y and A run from
// 0 up to their limit, Z from 0 (top) down by its limit.
long double TravelEnd(int unit, int axis, int sign);

// `value`, moved in direction `sign`, held at that end of the travel.
long double HeldInTravel(int unit, int axis, int sign, long double value);

}  // namespace tolvex
