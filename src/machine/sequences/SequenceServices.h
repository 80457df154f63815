#pragma once
#include <functional>

#include "config/Glob.h"
#include "base/AxisTypes.h"

namespace tolvex {

// What the measuring and probing sequences call in the tool and probing
// areas, installed by the program's wiring. Until those areas install
// theirs, a measurement and a probing move fail with a log line.
struct SequenceServices {
    // Sensor, out result (the sensor's start with the measured height as
    // Z), show messages; true on success.
    std::function<bool(const TRSens&, AxisPos4&, bool)> measureToolLength;
    // Direction, out touch point, return distance, approach and measuring
    // speed; true on a touch.
    std::function<bool(const AxisPos4&, AxisPos4&, long double, long double, long double)> probeUntilTouch;
};
// Empty members fall back to the stand-ins.
void InstallSequenceServices(SequenceServices services);

bool MeasureToolLength(const TRSens& sensor, AxisPos4& result, bool showMessages);
// The installed probing move (the probe area's ProbeUntilTouch).
bool ProbingMove(const AxisPos4& direction, AxisPos4& touch, long double returnDistance, long double approachSpeed,
                 long double measureSpeed);

}  // namespace tolvex
