#pragma once
#include "base/AxisTypes.h"
#include "config/Glob.h"

namespace tolvex {

// One tool-length measurement on a sensor of Glob.RSens: Z goes down onto
// the sensor until its contact closes (Ip1's input bit 15; bit 14 is its
// button), then up at 1 mm/s until it opens; the height there, less the
// sensor's thickness, is the result's Z (the rest of the result is the
// sensor's start). The fixed sensor may touch several times and refuses a
// spread beyond its limit. Which sensor it is comes from the record passed:
// the movable one, or else the fixed one. True on success.
// The program installs it as the sequences' MeasureToolLength
// (machine/sequences/SequenceServices.h), through which every caller goes.
bool ToolLengthMeasurement(const TRSens& sensor, AxisPos4& result, bool showMessages);

// The measurement on the fixed sensor inside its own motion sequence, Z
// going to the top afterwards; any failure sets Halted.
bool MeasureToolCorrection(AxisPos4& result);

}  // namespace tolvex
