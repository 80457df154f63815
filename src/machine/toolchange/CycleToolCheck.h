#pragma once

namespace tolvex {

// The cyclic tool-wear check on the fixed sensor (CycleToolCheckSettings).

// The reference measurement: CycleTCheckVal := the measured length, or 0
// when the measurement failed; not offered without the check or the fixed
// sensor.
void CycleToolCheckRefMea();

// Called between job cycles: every CycleTCheckCount-th call (0 counts as 1)
// measures the tool and compares it with the reference. Worn beyond
// CycleTCheckErr, the reference is spoilt (-99999), so every later check
// reports wear until a new reference measurement. Never stops the job
// itself; false when the check failed or found wear.
bool CycleToolCheck();

// The calls counted since the program started (tests put it back).
extern int CycleToolCheckCalls;

}  // namespace tolvex
