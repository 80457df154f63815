#pragma once

namespace tolvex {

// Hand-wheel (MPG) mode: the main interpolator moves the axes by itself
// from its pendant while the program follows the unit's report lines and
// shows them on the hand-wheel panel (machine/sequences/HandWheelPanel.h). The caller
// sets UiMode to UiHandWheel and shows the panel; closing the panel changes
// UiMode, which ends the mode, and so does the wheel reporting "OFF" for
// longer than MpgOffTime. Output commands the panel queued meanwhile
// (MpgPendingCommands) go out with the next report line. Every way out leaves
// the unit out of hand-wheel mode with the spindle, coolant, laser and air
// blow off (an output serving as the axis-disable output excepted).
void MpgMode();

}  // namespace tolvex
