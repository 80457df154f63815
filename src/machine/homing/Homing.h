#pragma once
#include <cstdint>

namespace tolvex {

// A homing of Ip1 or Ip2 runs; a second start is refused.
extern bool HomingRunning;

// "SW0,"/"SW1," (interrupt enable) or "SW2,"/"SW3," (input level) with the
// mask's low and high byte to the counter unit; false at the first refusal.
bool SetIntrEnableMaskIp1(uint16_t mask);
bool SetInputLevelMaskIp1(uint16_t mask);

// Homing needs a usable spindle check (RequireSpindleCheck) and cannot have
// it: 6108 no PLC loaded, 6109 none named, 6110 check events empty; else 0.
int SpindleCheckFault();
// The one box that refuses homing then.
void ShowSpindleCheckRefusal();

// Homes the axes of Ip1 (Z, Y, X, A, the independent Z axis first when it is
// configured so) and sets the unit's counters; true when every used axis was
// homed. Every wait is bounded: a switch that never changes ends in the
// failure exit, which zeroes the step records.
bool MachineReference();

// Homes the axes of Ip2 (Z, Y, X, A) with the same phases, without PLC
// events, labels or the retry dialog; true when every used axis was homed.
// A speed value that does not fit the unit's 16-bit field is refused.
bool MachineReferenceIp2();

// The guard of a move to machine coordinates (a park, a start): true when
// the machine is homed or the configuration does not require homing
// (RequireRefMoveOk); else it logs the machine lock's "Ref not OK" (3101),
// shows the lock's not-homed box and returns false. Before homing the
// counters hold wherever the machine stood at power-on, so such a move would
// end somewhere else, possibly beyond the travel.
bool HomedWhereRequired();

}  // namespace tolvex
