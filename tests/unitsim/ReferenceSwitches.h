#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex::sim {

class Unit;

// A reference switch of a machine axis, wired to one input of the unit that
// drives the axis. It closes while the axis stands at or beyond `at` (the
// unit's step count while no counter was set anew, see
// InterpolatorState::Place) on the side `side` (-1 below, +1 above), so
// homing finds it from any start position and leaves it by moving back.
struct ReferenceSwitch {
    char unit = 0;     // address of the unit; 0: Ip1
    int axis = 0;      // 0 X, 1 Y, 2 Z, 3 A as the unit counts them
    int input = 0;     // input number 0..15
    int64_t at = 0;    // step count where the switch closes
    int side = -1;     // -1: closed at or below `at`; +1: at or above
};

// The unit's axes pass their switches as they move: time runs in 1 ms
// slices so that an armed input stops the axes over their ramp from where
// the switch closed (or opened), as on a machine. The interrupt is the
// unit's as any other: "D" clears it ("K", "R", "G" acknowledge it).
void AddReferenceSwitches(Unit& unit, const std::vector<ReferenceSwitch>& switches);

// "C:AXIS:INPUT:AT:SIDE" (AXIS one of XYZA, SIDE + or -; C "-" for Ip1),
// the form tolvex-unitsim takes; false when the text is not of that form.
bool ParseReferenceSwitch(const std::string& text, ReferenceSwitch& out);

// The counter commands of homing: "MU" and "MD" are accepted, "T" takes a
// number, "N" + axis letter + number sets that axis's step count (the axis stays where it is), "N"
// alone zeroes Z (the one axis of the independent Z unit).
void AddHomingCommands(Unit& unit);

}  // namespace tolvex::sim
