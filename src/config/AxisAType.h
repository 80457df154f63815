#pragma once
#include <cstdint>

#include "base/runstate/AxisARun.h"
#include "config/Glob.h"

namespace tolvex {

// What the A axis is (Glob.AxisAType), in the order of the configuration
// dialog's list.
enum AxisAKind : uint8_t {
    AxisAOwn = 0,         // a rotary axis of its own
    AxisAFollowsX = 1,    // 1..3: A receives the move of X, Y or Z and has no
    AxisAFollowsY = 2,    // counter of its own
    AxisAFollowsZ = 3,
    AxisAKnife = 4,       // a tangential knife, turned towards every cut
    AxisAExtruder = 5,    // an extruder the program advances with the path
    AxisAExtruderNc = 6,  // an extruder the NC program drives with its own A words
    AxisANone = 7,        // kept for the PLC: moves never drive it
};

constexpr bool AxisAFollowsAnother(uint8_t type) { return type >= AxisAFollowsX && type <= AxisAFollowsZ; }
// Both extruders start their count afresh where a job ends or parks.
constexpr bool AxisAIsExtruder(uint8_t type) { return type == AxisAExtruder || type == AxisAExtruderNc; }

// The kind the run drives A as: the setting, or an axis of its own while
// homing drives A alone. Every routine that moves, counts or shows A reads
// this; the setting itself is read only by the configuration and its dialog.
inline uint8_t AxisATypeInUse() { return AxisARun.HomingAlone ? static_cast<uint8_t>(AxisAOwn) : Glob.AxisAType; }

}  // namespace tolvex
