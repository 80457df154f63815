#pragma once
#include <array>
#include <cstdint>

namespace tolvex {

constexpr int DisableAxisCount = 12;  // X, Y, Z, A of Ip1, then of Ip2, then of Ip3

// How the machine outputs behave: idle levels, lubrication, the A-axis brake
// and the drive-disable outputs that switch off one motor of a two-motor axis.
struct TOutputSettings {
    uint8_t ClampOnIdleOpen = 0;  // the output is on in the idle state
    uint8_t SpindleCCWOnIdleOpen = 0;
    uint8_t RotAxisLockOnIdleOpen = 0;
    int32_t LubricationInterval = 0;  // s
    int32_t LubricationDuration = 0;  // s
    uint8_t LubricationOnIdle = 0;    // Ready mode
    uint8_t LubricationOnWait = 0;    // Wait mode
    uint8_t LubricationOnRun = 0;     // Busy mode
    int32_t RotAxisLockDelay = 0;     // ms
    int32_t RotAxisUnlockDelay = 0;   // ms
    // 0 the DIO disable outputs; 1 laser, 2 coolant, 3 air blow, 4 machine
    // cover, 5 tool release, 6 tool cover output of Ip1.
    uint8_t AxisDisableAlter = 0;
    std::array<uint8_t, DisableAxisCount> AxisDisabOnIdleOpen{};
    std::array<int32_t, DisableAxisCount> AxisDisabDelay{};          // ms
    std::array<int32_t, DisableAxisCount> AxisDisabSlaveRefInNum{};  // 255 or more: the axis's own input
};

extern TOutputSettings OutputSettings;

}  // namespace tolvex
