#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace tolvex::sim {

// Set-up values a unit keeps from the program's commands, for the kinds of
// units that are not interpolators; -1 where nothing was set yet.
struct UnitSetupState {
    // A spindle frequency unit: the speed value last taken ("V") and every
    // one taken, in order.
    int64_t speedValue = -1;
    std::vector<int64_t> speedValues;
    // A digital I/O unit: the set-up bytes "SW0,".."SW7,".
    std::array<int, 8> dioSw{-1, -1, -1, -1, -1, -1, -1, -1};
    // An analog I/O unit's comparators 0..3: thresholds "TH", "TL" and the
    // control byte "TC".
    std::array<int64_t, 4> aioTh{-1, -1, -1, -1};
    std::array<int64_t, 4> aioTl{-1, -1, -1, -1};
    std::array<int, 4> aioTc{-1, -1, -1, -1};
    // An interpolator's axis speed limits "VL" x,y,z,a (steps per second).
    std::array<int64_t, 4> velocityLimits{-1, -1, -1, -1};
};

}  // namespace tolvex::sim
