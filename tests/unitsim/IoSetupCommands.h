#pragma once

namespace tolvex::sim {

class Unit;

// A digital I/O unit's set-up bytes "SW0,".."SW7," + two hex digits, kept
// in its set-up state (SetupOf).
void AddDioSetupCommands(Unit& unit);
// An analog I/O unit's comparators k = 0..3: "TH" k "," high threshold,
// "TL" k "," low threshold (0..1000 raw steps), "TC" k "," control byte
// (bit 3 window off, bits 0..2 the input; the upper bits must be 0).
void AddAioSetupCommands(Unit& unit);
// An interpolator's axis speed limits "VL" x,y,z,a (whole, not negative).
void AddVelocityLimitCommand(Unit& unit);

}  // namespace tolvex::sim
