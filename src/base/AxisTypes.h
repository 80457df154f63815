#pragma once
#include <cstdint>

namespace tolvex {

// A position of the four axes in millimetres (degrees for A), machine
// coordinates unless the user of the value says otherwise.
struct AxisPos4 {
    long double X = 0;
    long double Y = 0;
    long double Z = 0;
    long double A = 0;
};

// A position of the four axes in motor steps. The controller's Z count runs
// opposite to the program's Z.
struct AxisSteps4 {
    int64_t X = 0;
    int64_t Y = 0;
    int64_t Z = 0;
    int64_t A = 0;

    bool operator==(const AxisSteps4&) const = default;
};

// One byte flag per axis (1 set, 0 clear).
struct AxisFlags4 {
    uint8_t X = 0;
    uint8_t Y = 0;
    uint8_t Z = 0;
    uint8_t A = 0;
};

}  // namespace tolvex
