#pragma once
#include <array>
#include <cstdint>

namespace tolvex {

// The remembered states of the machine outputs, so that an output is switched
// only when its state changes. All off at start-up (ResetOutputStates, machine/session/RunState.h).
struct TOutputStates {
    uint8_t SpindleOn = 0;  // main interpolator's spindle
    // The outputs of Ip1, Ip2 and Ip3 (index 0..2).
    std::array<uint8_t, 3> LaserOn{};
    std::array<uint8_t, 3> CoolantOn{};
    std::array<uint8_t, 3> AirblowOn{};
    std::array<uint8_t, 3> ToolReleased{};
    std::array<uint8_t, 3> TCoverOn{};  // tool-magazine cover
    std::array<uint8_t, 3> MCoverOn{};  // machine cover
    std::array<uint8_t, 2> SpindleOnAux{};
    uint8_t IndepZOn = 0;
    uint8_t ClampAutoOn = 0;    // system output 9
    uint8_t ClampManualOn = 0;  // system output 10, M10/M11
    uint8_t ABrakeEngaged = 0;
    std::array<uint8_t, 5> UserOutputOn{};       // M90, M92, M94, M96, M98
    std::array<uint8_t, 13> AxisDisableLevel{};  // level last written, axes 1..12
    uint8_t LampOn = 0;
    // The independent Z unit's OK signal came after the last laser start.
    uint8_t IndepZOkSeen = 0;
    // Dwells the running program gave after switching an output on (seconds);
    // the output's off operation clears its own.
    std::array<long double, 3> LaserDwell{};
    std::array<long double, 3> CoolantDwell{};
    std::array<long double, 3> AirblowDwell{};
    std::array<long double, 5> UserOutputDwell{};
};

extern TOutputStates OutputStates;

}  // namespace tolvex
