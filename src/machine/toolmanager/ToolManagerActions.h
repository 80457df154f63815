#pragma once
#include <functional>
#include <string>

namespace tolvex {

// The tool manager's four actions and its opening and closing. Each action
// runs to its end inside one tick of the manager's one-shot action timer;
// it keeps the magazine record, the corrections and the state files in step
// after every change and talks to the manager's form through the targets
// below.

// What the grid's selected row said when the action was started.
struct ToolManagerSelection {
    int tool = 0;      // the number of column 1 ("T5": 5), 0 for none
    int pos = 0;       // the number of column 0, 0 for "chybí" and "není"
    std::string note;  // column 3
};

enum ToolManagerAction : int { ToolManNew = 0, ToolManDelete = 1, ToolManMeasureAll = 2, ToolManMeasureAkt = 3 };

// The manager's displays: the grid and lamps refilled (text ignored), the
// controls disabled ("0") or enabled ("1"), the status line's text (the
// ready text in the window-text colour, any other in red).

// The action's start line; false (with its end line) when the machine lock
// refuses, and the action is then not queued.
bool QueueToolManagerAction(int action, const std::function<bool()>& machineLock);
// The action timer's tick: the action, the state line's tool tag, and the
// interrupt mask given back to Ip1 when an interrupt is pending.
void RunToolManagerAction(int action, const ToolManagerSelection& selection);
// True while an action runs (the form's keys other than Space wait).
bool ToolManagerBusy();
// Space while the axes move.
void ToolManagerHaltRequest();

void NewToolSequence(const ToolManagerSelection& selection);
void DeleteToolSequence(const ToolManagerSelection& selection);
void MeasureToolsDispatch();
void MeasureMagazineTools();
void MeasureManualTools();
void MeasureSpindleTool();

// The tool manager "TToolMagDialog", shown modally until the operator
// leaves it.
constexpr const char* ToolMagDialogName = "TToolMagDialog";
void AskToolManager();

// The dialog opens (UiMode 8) and closes; the closing parks the machine
// unless a PLC event failed or the machine lock refuses.
void ToolManagerShown();
void ToolManagerParkOnClose(const std::function<bool()>& machineLock);
// The OK (or the window's close) while the magazine state is not confirmed
// (the unit has not verified it, or the start took it from files that were
// not one whole state): the operator has checked what the manager shows
// against the magazine, so that state is saved (and with the tool-release
// input verified) as the magazine's, before the closing parks.
void ToolManagerConfirmState();
void ToolManagerClosed();
// The job's tool list was incomplete when the manager opened and is
// complete now: the job's extents are due again.
bool ToolManagerJobToolsCompleted();

}  // namespace tolvex
