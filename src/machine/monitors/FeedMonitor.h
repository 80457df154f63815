#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// The feed monitor of a machining cycle: the actual feed on the main
// window's "LbRunAktPosuv", measured from the position reads when its port
// is "SW", otherwise read from a device on serial slot 2.

// The label's displays: its text (Display::MeasuredFeed), its colour
// (Display::MeasuredFeedColour: "green" as expected, "red" off by more than
// 3 %) and whether it is shown (Display::MeasuredFeedShown: "1" or empty).

// During a rapid or manual move the expected feed is the job's rapid feed
// (SetValues.Rychloposuv, cam/JobSetValues.h); the label shows whole mm/min
// when Glob.FeedUnitmmpm is 1, else mm/s.

struct TVmonState {
    std::array<long double, 3> samples{};  // mm/s, a ring
    int index = 0;
    AxisPos4 prevPos;                      // position and time of the last evaluation
    uint64_t prevTick = 0;
    long double speed = 0;                 // mm/s, the speed last shown
    std::string record;                    // recorded values, one per line
};
extern TVmonState Vmon;

void VmonStart();
void VmonStop();
// One sample: called by the position reads of Ip1 while the monitor runs.
void VmonTakeSample();

}  // namespace tolvex
