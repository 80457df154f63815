#pragma once
#include <cstdint>
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// The probe's characteristic on a standard ring: from the ring's `centre`
// (machine mm) `points` touches at 360/points degrees apart, each searching
// the ring's radius plus a ball diameter; the distance of every touch from
// the centre goes into Rstatistic.ProbeChars[entry] (its name, ring
// diameter, colour, date and points) and its contact point into the monitor
// file Int/ProbeMon-<controller>.txt, rewritten by every measurement.
// False, and the entry cleared whole, when a touch fails (the probe stays
// where the touch left it; the file ends after the last touch line); false
// without a move for fewer than one point, an entry beyond the statistics'
// capacity or a monitor file that cannot be written (logged).
bool MeasureProbeCharacteristic(int entry, const std::string& name, const AxisPos4& centre, int32_t points,
                                long double ringDia, int32_t colour);

// Int/ProbeMon-<controller>.txt under the program folder.
std::string ProbeMonitorFile();

}  // namespace tolvex
