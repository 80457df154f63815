#pragma once

namespace tolvex {

// The hand-wheel panel (TMpg) and its neighbours as the hand-wheel mode
// drives them through the operator seam. Controls are shown on targets named
// after them: "StepSwitch", "AxisSwitch", "MpgPosX".."MpgPosA",
// "MpgSpinSpd", the output labels "LabSpin", "LabChlaz", "Lablaser",
// "LabBlow" ("OFF") and their pictures "ImgSpin", "ImgChlaz", "ImgLaser",
// "ImgBlow" (the style's picture file to load).

// The spindle, air-blow, laser and coolant buttons with their labels:
// "1" enabled, "0" disabled.
constexpr const char* MpgOutputButtonsTarget = "TMpg.OutputButtons";
// The wheel's stop key: "1" pressed (MpgStopBtnStart), "0" released (MpgStopBtnEnd).
constexpr const char* MpgStopKeyTarget = "TMpg.StopKey";
// On the panel screen (GUItype 1): "column;value" for the current row of the
// position grid (the positions dialog's when it is enabled, else the main
// window's); column 1 X, 2 Y, 3 -Z.
constexpr const char* PositionGridCellTarget = "PositionGridCell";

// The panel's own timer (Timer1) runs: its output buttons stay as it set them.
extern bool MpgPanelTimerRunning;
// The manual panels show machine rather than work coordinates.
extern bool ShowMachineCoords;

}  // namespace tolvex
