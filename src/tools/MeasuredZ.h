#pragma once

namespace tolvex {

// A machine without Z: the reference point's Z that a sensor measurement
// sets, the Z travel limit (which the PLC reads as LIMIT.Z) and the Z
// homing flag go to 0.
void ClearMeasuredZ();

}  // namespace tolvex
