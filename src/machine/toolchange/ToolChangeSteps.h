#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// The four steps of a tool change. The unloads take SpindleTool.LastTool out of the
// spindle, the loads put SpindleTool.AktTool in; each checks the spindle before and
// after (the spindle checks of machine/toolchange/ToolChangeEvents.h) and logs
// "Sys:Tool T<n> <kind> OK" or "Err:Tool T<n> <kind> FAILED". The automatic
// ones run PLC event 9 (unload) or 8 (load) and do nothing without an active
// PLC; the manual ones bring the spindle to the work point and ask the
// operator. Both unloads do nothing for LastTool <= 0.
//
// How a step ended: Done; Failed, the spindle as it was before the step
// (its action did not run, or the check after it found the spindle
// unchanged); or ActionUnconfirmed: the action ran (the PLC's event passed,
// the operator said OK) but the check after it could not be made (the link
// failed, the operator halted). The step failed, yet the records follow
// what the unit did: the tool is out, or in.
// An action whose event lost a command to a give-up (the clamp's release,
// its closing), or whose check after it did (the sensor's read), may have
// run: it is neither retried nor ignored,
// and the spindle's sensor tells how it ended (SpindleAfterGiveUp): the
// tool still where it was, Failed; moved, ActionUnconfirmed. Without a
// reading the spindle counts as empty, the record that names no tool that
// may not be there, and the magazine is locked until the operator confirms
// it (SpindleTool.Unknown, MagStatusOk 0).
enum class StepEnd { Done, Failed, ActionUnconfirmed };
StepEnd AtcUnload();
StepEnd AtcLoad();
StepEnd ManualUnload();
StepEnd ManualLoad();

// What the spindle holds after an action given up on: the clamp closed when
// it may be open, then the tool-present sensor read (events 120 and 121,
// which must disagree). Unknown without the sensor's events, or when its
// reading failed.
enum class SpindleHolds { Tool, Nothing, Unknown };
SpindleHolds SpindleAfterGiveUp();

// `p`: the position polled now, X, Y and Z replaced by Glob.WorkPoint where
// the flag is set.
void WorkPointTarget(const AxisFlags4& use, AxisPos4& p);

// The main window's tool-release timer (Display::ToolReleaseTimer) is
// switched on ("1") for the operator's prompt of a manual step and off ("0")
// afterwards.

}  // namespace tolvex
