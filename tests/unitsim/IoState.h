#pragma once
#include <array>
#include <cstdint>
#include <cstddef>
#include <deque>
#include <vector>

namespace tolvex::sim {

// Inputs and status registers of a unit that a test can set.
struct IoState {
    uint16_t inputs = 0;              // digital inputs, bit n = input n
    std::array<int32_t, 8> analog{};  // analog readings ("I<n>" of an AIO unit)
    uint16_t cause = 0;               // inputs that raised the last interrupt (SR4 low, SR5 high)
    uint8_t sr6 = 0;                  // status register 6 (bit 6 is added while a move runs)
    int32_t feedOverride = 100;       // last "XM", percent
    int halts = 0;                    // "H" received
    uint8_t outputs = 0xFF;           // last "O0," byte (active low: all off)
    // Input words that arrive on the simulator's clock (see MoveState), in
    // order: each takes effect at the clock reading `atMs`.
    struct PlannedInputs {
        long double atMs = 0;
        uint16_t inputs = 0;
    };
    std::deque<PlannedInputs> plannedInputs;
    // Input words that the next readings of the input word take, one each
    // (NoisyInputs); the last one stays.
    std::vector<uint16_t> readWords;
    size_t readAt = 0;
    bool readWordsHooked = false;
};

}  // namespace tolvex::sim
