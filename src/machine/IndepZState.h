#pragma once

namespace tolvex {

// Run-time values of the independent Z unit that the position display uses.
extern long double IndepZCalPos;     // position at the start of the last calibration, mm
extern long double IndepZHeightMax;  // highest and lowest torch height seen while the torch is on
extern long double IndepZHeightMin;

}  // namespace tolvex
