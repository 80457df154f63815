#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// One read of Ip1's position ("P4" of the counter unit) into LastReadSteps
// and `point` (mm), shown on "ViewPos". False when the unit refused or the
// answer did not read (then Halted is set and the point is left alone).
bool ReadPositionToView(AxisPos4& point);

// The machine stands at `point` (machine mm): every axis within 1.1 motor
// steps, Z measured with the tool's offset (ToolLengthCorr).
bool IsAtPoint(const AxisPos4& point);

// A machine without a Z axis: Z is not homed, the reference point's and the
// travel limit's Z are 0.
void ApplyXYOnlyMachine();

}  // namespace tolvex
