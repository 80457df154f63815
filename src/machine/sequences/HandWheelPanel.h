#pragma once

namespace tolvex {

// The hand-wheel panel (TMpg) and its neighbours as the hand-wheel mode
// drives them through the operator seam, each control a display: the step
// and axis switches, the positions (MpgPositionX..A), the spindle speed, the
// output switches' captions ("OFF") and their pictures (the style's picture
// file to load).

// The panel's own timer (Timer1) runs: its output buttons stay as it set them.
extern bool MpgPanelTimerRunning;
// The manual panels show machine rather than work coordinates.
extern bool ShowMachineCoords;

}  // namespace tolvex
