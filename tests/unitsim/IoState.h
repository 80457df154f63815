#pragma once
#include <array>
#include <cstdint>

namespace tolvex::sim {

// Inputs and status registers of a unit that a test can set.
struct IoState {
    uint16_t inputs = 0;              // digital inputs, bit n = input n
    std::array<int32_t, 8> analog{};  // analog readings ("I<n>" of an AIO unit)
    uint16_t cause = 0;               // inputs that raised the last interrupt (SR4 low, SR5 high)
    uint8_t sr6 = 0;                  // status register 6 (bit 6 is added while a move runs)
    int32_t feedOverride = 100;       // last "XM", percent
    int halts = 0;                    // "H" received
};

}  // namespace tolvex::sim
