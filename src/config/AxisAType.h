#pragma once
#include <cstdint>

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

}  // namespace tolvex
