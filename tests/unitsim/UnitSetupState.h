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
};

}  // namespace tolvex::sim
