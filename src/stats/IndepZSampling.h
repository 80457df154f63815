#pragma once
#include <cstdint>
#include <functional>

#include "stats/StatsRecord.h"

namespace tolvex {

// One sample of the independent Z axis (time, direction, inputs, position,
// speeds) into the statistics, when sampling is on. Height control takes
// one on every pass of its waits. The program's wiring installs the sampler
// that reads the machine; without one nothing is recorded.
void RecordIndepZSample();
// An empty function puts back the one that records nothing.
void InstallIndepZSampler(std::function<void()> sampler);

// What a sample takes from the machine and its settings.
struct TIndepZReading {
    uint64_t nowMs = 0;  // the millisecond clock
    long double pos = 0;
    int32_t dir = 0;
    uint8_t inCont = 0;
    uint8_t inCal = 0;
    uint8_t torchOn = 0;
    // The set speed is known only with the multiplied speed: the
    // regulation's start speed, times the multiplier while its command is on.
    bool useMult = false;
    bool mulCmd = false;
    long double multPercent = 100;
    // Measured speeds this close to a configured one are that speed.
    long double vMax = 0, regStart = 0, regMax = 0, vCal = 0;
    bool plasmaPanelShown = false;  // the measured speed goes to the main window's plasma panel
};

// Writes the sample at IndepZIndex and moves the index on around the ring.
// Nothing while sampling is off or the ring has no entries.
void RecordIndepZSample(TRstatistic& r, const TIndepZReading& reading);

}  // namespace tolvex
