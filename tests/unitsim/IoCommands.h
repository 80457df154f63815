#pragma once
#include <cstdint>

#include "unitsim/IoState.h"

namespace tolvex::sim {

class Unit;
class UnitSim;

// Interpolator inputs "I1" (low byte) and "I2" (high byte), status registers
// "SR0".."SR3" (the bytes of "SW0,".."SW3,"), "SR4", "SR5", "SR6", the feed
// override "XM" and its reset "XA", the output byte "O0," and the speed
// limits "VL".
void AddInterpolatorIoCommands(Unit& unit);
// Digital I/O unit inputs "I0" (low byte) and "I1" (high byte), the
// output byte "O0," + two hex digits and the set-up bytes "SW0,".."SW7,".
void AddDioCommands(Unit& unit);
// Analog I/O unit: "I<n>" answers reading n in decimal; the comparators
// "TH", "TL", "TC" (IoSetupCommands.h).
void AddAioCommands(Unit& unit);

// Test helpers, safe while the simulator is served.
// New input word of a unit; an input that its interrupt masks enable and that
// reaches its active level raises the unit's interrupt (cause and pending
// bit) and stops its axes over their stop ramp.
void SetInputs(UnitSim& sim, char address, uint16_t inputs);
// The same once `afterMs` more of the simulator's time has passed, so a test
// can raise an interrupt in the middle of a move.
void PlanInputs(UnitSim& sim, char address, uint16_t inputs, long double afterMs);
void SetAnalog(UnitSim& sim, char address, int input, int32_t value);
void SetSr6(UnitSim& sim, char address, uint8_t value);
IoState IoOf(UnitSim& sim, char address);

// Takes a new input word on the unit itself (unlocked: for the unit's own commands).
void ApplyInputs(Unit& unit, uint16_t inputs);

}  // namespace tolvex::sim
