#pragma once
#include <cstdint>

#include "base/AxisTypes.h"

namespace tolvex {

// The single probing move of Ip1, run only inside RunProbeMove's "MU" ..
// "MD" (machine/sequences/MotionSequences.h), which the program's wiring
// gives it through InstallSequenceServices:
//   approach along `vector` (relative to the current position, its length
//   the longest search) at `approachSpeed` until the probe's input 15
//   interrupts; back off at `measureSpeed` until the input releases, and take
//   that release point; retract by `returnDistance` straight back along the
//   approach (upward for a vector without X and Y).
// True only when the release point was measured: `touch` then holds it in
// machine mm, without the ball's correction. `touch` is the start position
// on every other way out. Whatever happened, the feed override and Ip1's
// interrupt masks are the configured ones again at the end.
// A halt by the operator leaves MoveStopped set; no contact within the
// vector leaves it clear.
bool ProbeUntilTouch(const AxisPos4& vector, AxisPos4& touch, long double returnDistance,
                     long double approachSpeed, long double measureSpeed);

// The phases of the move, for the speed rule.
enum class ProbePhase { Approach, Measure, Retract };

// The controller's speed value of a phase for the requested speed (mm/s);
// `w` caps it as √(2 · acceleration · approach speed).
int64_t ProbeSpeedValue(const AxisPos4& vector, long double speed, ProbePhase phase, long double w);

// The measuring move's back-off: X, Y and Z components shorter than 0.3 mm
// (but not 0) are made 0.3 mm with their sign, so the release is always
// searched beyond the probe's hysteresis.
AxisPos4 ProbeBackOff(const AxisPos4& vector);

// A target in machine mm held inside the travel: X and Y within 0..limit, Z
// within its (negative) limit..0; A is not limited.
AxisPos4 ClampToTravel(const AxisPos4& target);

}  // namespace tolvex
