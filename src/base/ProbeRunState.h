#pragma once
#include <array>
#include <cstdint>

#include "base/AxisTypes.h"

namespace tolvex {

// The points a probe cycle walks back along; the cycles add fewer, and a
// push beyond them is refused.
constexpr int ProbePathSize = 26;

// What a probe cycle keeps while it runs, and the probe panel's step, which
// a cycle sets to 0 for its duration. Kept here, below the machine core, so
// that the run state's reset reaches it.
struct TProbeRunState {
    long double ProbeStepMm = 0;  // the probe panel's step (0 one motor step, 9999 continuous)
    int32_t PathCount = 0;
    std::array<AxisPos4, ProbePathSize> Path{};
    AxisPos4 ResultPoint;  // starts as the reference point, takes the measured axes
    AxisPos4 TouchPoint;   // the last touch's point
};
extern TProbeRunState ProbeRun;

}  // namespace tolvex
