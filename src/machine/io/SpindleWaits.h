#pragma once
#include <cstdint>

namespace tolvex {

// Run-up and run-down of the spindle, and the operator's override steps.

// The run-up time: the configured start dwell (scaled by speed / top speed
// when adaptive), else the program's spindle dwell, else, inside an
// interrupt, the default spindle delay.
int32_t SpindleRunUpTimeMs();
// The run-down time from the speed before the stop.
int32_t SpindleRunDownTimeMs();

// The deferred waits (start or stop dwell type other than 0), before the
// next move: what is left of the delay since the spindle was switched.
// Run-up: false when interrupted. Run-down: a message window shows while the
// machine waits.
bool WaitSpindleRunUp();
bool WaitSpindleRunDown();

// One step of the spindle override (ZmenaOtacek percent), refused beyond a
// factor of 10 or the top speed, below 0.1 or the lowest speed, and while an
// analog input drives the override of a spindle in use.
void SpindleOverrideStepUp();
void SpindleOverrideStepDown();

}  // namespace tolvex
