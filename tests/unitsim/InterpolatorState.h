#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "unitsim/HandWheelState.h"

namespace tolvex::sim {

// What an interpolator (or the independent Z unit) keeps between commands.
struct InterpolatorState {
    using Counts = std::array<int64_t, 4>;
    // Step counters X, Y, Z, A as the unit counts them: Z runs opposite to
    // the program's Z.
    Counts counts{};
    // How far "N" (or a restart) set each counter away from where its axis
    // stands: switches, obstacles and scales are where the axis is, not
    // where its counter says, so a counter set anew moves none of them.
    Counts counterShift{};
    int64_t Place(size_t axis) const { return counts[axis] - counterShift[axis]; }
    // Positions the counters pass through, one per position answer, as if the
    // axes were still moving; the last one stays.
    std::deque<Counts> motion;
    uint8_t status = 0;                    // answer to "@"
    std::array<int, 4> sw{-1, -1, -1, -1};  // bytes of "SW0," .. "SW3,"; -1 not set
    std::string speedMode;                  // "VK" or "VN"
    int64_t accel = 0;                      // last "A"
    int64_t shortVector = 0;                // last "$"
    // The integrated stepper drivers of a YKC33/YKC43 unit ("M" axis ...):
    // register words by axis letter and register, the stored set ("EW") and
    // the live set ("IW").
    std::map<char, std::map<uint8_t, uint32_t>> driverStored;
    std::map<char, std::map<uint8_t, uint32_t>> driverLive;
    HandWheelState wheel;                   // the hand-wheel pendant (Ip1 only)
};

}  // namespace tolvex::sim
