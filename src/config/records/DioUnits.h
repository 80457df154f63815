#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// The set-up of a digital I/O unit as the configuration gives it: four input
// masks (bit i = input i), the input names and the function of each output.
struct TDioUnit {
    uint16_t LevelMask = 0;             // active level of each input
    uint16_t IntrEnableMask = 0;        // the input raises an interrupt
    uint16_t SetupMask = 0;             // third set-up mask, sent with the unit's set-up bytes
    uint16_t TestMask = 0;              // the input takes part in the start-up input check
    std::array<std::string, 16> Names;  // at most 20 characters
    std::array<int32_t, 8> Outputs{};   // 0 none; 40..43 drive disable of X, Y, Z, A
};

// Units 1..3 (entry 0 unused).
using TDioUnits = std::array<TDioUnit, 4>;
extern TDioUnits DioUnits;

}  // namespace tolvex
