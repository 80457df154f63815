#pragma once
#include <array>
#include <cstdint>

#include "base/AxisTypes.h"

namespace tolvex {

// Millimetres (degrees for A of the main interpolator) and controller steps,
// and the speed value V that precedes every move block. Steps keep the
// program's Z direction here: the sign flip of the controller's Z belongs to
// the reads and the move blocks. The constants come from Glob (steps per mm,
// axis maxima, speed scales, minimum feeds, skew coefficients).

using StepsPerMm4 = std::array<long double, 4>;

// The skew coefficients of the main interpolator act on X and Y.
AxisSteps4 MmToStepsIp1(const AxisPos4& mm);
AxisSteps4 MmToStepsIp2(const AxisPos4& mm);
AxisSteps4 MmToStepsIp3(const AxisPos4& mm);
AxisPos4 StepsToMmIp1(const AxisSteps4& steps);
AxisPos4 StepsToMmIp2(const AxisSteps4& steps);
AxisPos4 StepsToMmIp3(const AxisSteps4& steps);

// A job point (config/CoordConversions.h) as main-interpolator steps.
AxisSteps4 LocalMmToStepsIp1(const AxisPos4& local);

// Brings a feed of the main interpolator (mm/s) inside what its axes and the
// unit accept; true when the feed was changed.
bool ClampFeed(long double& feed);

// The largest absolute step difference (X before Y before Z before A on a
// tie); scale becomes that axis's steps per mm. Low 32 bits of the difference.
int32_t LongestAxisDelta(const AxisSteps4& from, const AxisSteps4& to, const StepsPerMm4& stepsPerMm,
                         long double& scale);

// Lengthen the duration (s) so that no axis runs above its maximum speed.
void LimitSpeedByAxisMaxIp1(const AxisSteps4& from, const AxisSteps4& to, long double& duration);
void LimitSpeedByAxisMaxIp2(const AxisSteps4& from, const AxisSteps4& to, long double& duration);
void LimitSpeedByAxisMaxIp3(const AxisSteps4& from, const AxisSteps4& to, long double& duration);

// The speed value of a main-interpolator move whose path counts the turn of
// an A axis lying along X.
int32_t RotaryMoveLength(const AxisSteps4& from, const AxisSteps4& to, long double feed);

// The speed value V of the next move block; feeds in mm/s. A null move gives 1000.
int32_t MoveSpeedIp1(const AxisSteps4& from, const AxisSteps4& to, bool rapid, long double feed);
int32_t MoveSpeedIp2(const AxisSteps4& from, const AxisSteps4& to, long double feed);
int32_t MoveSpeedIp3(const AxisSteps4& from, const AxisSteps4& to, long double feed);

// Rounding to the nearest whole number, halves to even; a value that does not
// fit 64 bits (or is not a number) gives 0 rather than undefined behaviour.
int64_t RoundHalfEven(long double value);

}  // namespace tolvex
