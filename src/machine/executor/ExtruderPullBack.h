#pragma once

namespace tolvex {

// Pulls an extruder's A axis back by the configured distance before it is
// parked. A stand-in until the extruder moves exist: it only logs that
// nothing was pulled back.
void ExtruderPullBack();

}  // namespace tolvex
