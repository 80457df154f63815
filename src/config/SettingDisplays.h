#pragma once

namespace tolvex {

// Displays that a newly stored setting sets off, whether the configuration
// file or the configuration dialog stored it; the text is the new value:
// Display::PollInterval, Display::PollIntervalLabel, Display::ViewFrameInterval.

}  // namespace tolvex
