#pragma once
#include <cstdint>

namespace tolvex {

// The cyclic tool check: every few work cycles the tool's length is measured
// again and compared with the reference measurement.
struct TCycleToolCheckSettings {
    uint8_t CycleTCheckUse = 0;
    int32_t CycleTCheckCount = 0;    // work cycles between checks
    long double CycleTCheckErr = 0;  // largest allowed difference, mm
    long double CycleTCheckVal = 0;  // last reference measurement, mm
};

extern TCycleToolCheckSettings CycleToolCheckSettings;

}  // namespace tolvex
