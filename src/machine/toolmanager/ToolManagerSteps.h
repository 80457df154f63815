#pragma once
#include <string>

namespace tolvex::toolman {

// The steps the tool manager's actions share: the form's displays, the
// work point, the operator's hand steps at the spindle and the state saves.

void Status(const std::string& text);
void Ready();
void FillGrid();
void DisableControls();
void EnableControls();
// After a change of the spindle tool: the state line's tag, the grid, the
// controls kept disabled.
void ShowChange();

// The spindle at the work point (X, Y, Z where their flags are set); with
// `hold` the position monitor keeps it there. False when not reached.
bool GoToWorkPoint(bool hold);
// Message 164.
void WorkPointMissed();

// The main window's tool-release timer and the tool-clamp button together.
void ToolRelease(bool on);
// The tool clamp closed when it is open, unless the drives' disable signal
// sits on its output.
void CloseClamp();

// The operator takes the tool (SpindleTool.AktTool) out of the spindle at the work
// point until the spindle checks empty. False when the prompt was not
// confirmed; `cancelLog` is then logged. The release timer is off again on
// every way out.
bool HandRemovalPrompt(const std::string& cancelLog);
// The prompt alone, followed after a confirmed removal by the tool's length
// correction cleared (with measured corrections) and the ready status.
void RemoveToolFromSpindle();
// The operator puts `tool` into the spindle, the clamp closed and the
// spindle checked loaded. False when the prompt was not confirmed (logged).
bool HandInsertion(int tool);

// Event 4 (opens the tool changer) and 5 (closes it): false only when the
// event failed while PlcErrStopMach is set.
bool ChangerEvent(int event);

// The magazine state saved after a change; false when it is not valid.
bool SaveState();
// The length-correction sum of tool `tool` (its number without the sign).
long double CorrectionSum(int tool);

// The length measurement of the spindle tool on the fixed sensor, tried as
// often as the sensor allows (at least once) until a try succeeds or the
// operator halts; a failed try clears the tool's dynamic correction. True
// with the measured Z.
bool MeasureSpindleToolLength(long double& z);

// Sets SpindleTool.AktTool (LastTool takes the old one) with its length correction.
void SetSpindleTool(int tool);

}  // namespace tolvex::toolman
