#pragma once

namespace tolvex {

// Displays that a newly stored setting sets off, whether the configuration
// file or the configuration dialog stored it; the text is the new value.
constexpr const char* IntTimerIntervalTarget = "IntTimer";            // the main window's polling timer (ms)
constexpr const char* IntTimerLabelTarget = "LabAktIntTimerInterval";  // the link statistics window's label
constexpr const char* GLScreenTimerIntervalTarget = "GLScreenTimer";  // the job view's frame timer (ms)

}  // namespace tolvex
