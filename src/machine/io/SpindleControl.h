#pragma once
#include <cstdint>

namespace tolvex {

// The spindle control: PLC events around every change, the run and direction
// outputs, the speed, the run-up and run-down waits and the statistics.
// Everyone calls it through SpindleControl (machine/SpindleSeam.h); the
// program's wiring installs it with InstallSpindleControl.

extern int32_t SpindleSpeed;      // rpm now commanded
extern int32_t PrevSpindleSpeed;  // rpm before the last change
extern double SpindleOnTime;      // date number of the last start; 0 after a stop
extern double SpindleOffTime;     // date number of the last stop
extern long double NcSpindleDwell;  // s, the spindle-start dwell of the running program

// Switches the spindle to `state` (SpindleCW, SpindleCCW, SpindleOff) at
// ProgSpindleSpeed × SpindleOverride; `wait` lets the run-up or run-down
// delay run here when its type says so. False when a PLC event stopped it,
// the probe is in the spindle, or the wait was interrupted.
bool RunSpindleControl(uint8_t state, uint8_t wait);

// Puts the spindle control and its override steps behind the seam.
void InstallSpindleControl();

}  // namespace tolvex
