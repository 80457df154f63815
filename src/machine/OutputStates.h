#pragma once
#include <array>
#include <cstdint>

namespace tolvex {

// The remembered states of the machine outputs, so that an output is switched
// only when its state changes. All off at start-up (InitGlobalCfg).
struct TOutputStates {
    uint8_t SpindleOn = 0;       // main interpolator's spindle
    uint8_t CoolantOn = 0;
    uint8_t AirblowOn = 0;
    uint8_t LaserOn = 0;
    // The same outputs of interpolators 2 and 3.
    std::array<uint8_t, 2> SpindleOnAux{};
    std::array<uint8_t, 2> CoolantOnAux{};
    std::array<uint8_t, 2> AirblowOnAux{};
    std::array<uint8_t, 2> LaserOnAux{};
    uint8_t IndepZOn = 0;
    uint8_t ClampOn = 0;
    uint8_t LubricationOn = 0;
    uint8_t ABrakeEngaged = 0;
    std::array<uint8_t, 10> UserOutputOn{};     // M90..M99
    std::array<uint8_t, 24> AxisDisableOn{};
    uint8_t LampOn = 0;
};

extern TOutputStates OutputStates;

}  // namespace tolvex
