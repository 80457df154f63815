#pragma once
#include "tools/ToolMagStatus.h"

namespace tolvex {

// The tool changes of a running program, the tool manager and the
// reference-point dialog.

// The automatic change to tool `tool` (a magazine or a manual tool): the old
// tool checked and unloaded, the new one loaded and measured, between PLC
// events 4 and 5, each phase a lamp of the ATC retry dialog, from which a
// failed phase is tried again. True when the change completed. On every way
// out SpindleTool.AktTool, LastTool and ToolLengthCorr name what reached the
// spindle, and the magazine state saved after each unload and load stays
// valid.
bool AutomaticToolChange(int tool);

// The manual change to `tool` (ToolChangeRun.NewTool takes it): the
// spindle to the tool's change position, then the interruption dialog in
// tool-change mode until the operator continues or ends the job (Halted).
// True unless Halted.
bool ManualToolChange(int tool);

// The spindle, laser, coolant, air blow and the height control stop before
// another tool comes in, whoever asked for the change.
void StopForToolChange();

// A job starts or resumes: the next measurement on the fixed sensor becomes
// the reference, and the global reference Z at this time is its base.
void ResetLengthMeasurement(long double referenceZ);

// The magazine state saved (only with the tool-clamp input; without it the
// files are kept and the state counts as valid); true when it was saved and
// verified. MagStatusOk follows, but stays 0 while the spindle's tool is
// unknown (SpindleTool.Unknown) until the tool manager confirms.
bool SaveToolChangeState();
// What the magazine state's save and check are given: the machine's halt
// flags, and the unit's copies sent under the link's busy rule.
TToolHaltFlags MagazineStateFlags();
// The state line's tool in the spindle.
void RefreshToolTag();

}  // namespace tolvex
