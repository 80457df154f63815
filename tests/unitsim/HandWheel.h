#pragma once
#include <cstdint>

namespace tolvex::sim {

class Unit;
class UnitSim;

// The hand-wheel pendant on an interpolator. "Y+" puts the unit into
// hand-wheel mode and "Y-" takes it out. In the mode the unit moves its axes
// itself from the wheel and reports on its own clock, one line every
// `reportMs`, what changed: "!0&" and the step digit, "PX=".."PA=" with the
// axis counter (as the unit counts it, Z opposite to the program),
// "PWM=" with the spindle dial (0..1000), "STOP" for the stop key, and
// "OFF" again and again while the pendant is switched off. Out of the mode
// the wheel moves nothing and nothing is reported.
void AddHandWheel(Unit& unit);

// What a test does with the pendant (safe while the simulator is served).
// Turning moves the axis by `steps` and reports its counter; false when the
// unit is not in hand-wheel mode or the pendant is off, then nothing moves.
bool TurnWheel(UnitSim& sim, char address, char axis, int64_t steps);
void TurnSpindleDial(UnitSim& sim, char address, int value);
void SelectWheelStep(UnitSim& sim, char address, int digit);
void PressWheelStop(UnitSim& sim, char address);
void SwitchWheel(UnitSim& sim, char address, bool on);

}  // namespace tolvex::sim
