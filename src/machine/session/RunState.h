#pragma once

namespace tolvex {

// The state a run of the program builds up while it talks to the units, back
// to its state at program start: the machine flags and interrupt causes, the
// link (open flag, last answer, command index, interrupt flags, packets,
// statistics, failure reports, the units' reports and the main unit's
// features), the loaded job and the views' state, the diagnostics switch,
// the positions (with the positions file's staging block), the poll stamps
// of the move loop, the outputs, the PLC's run flags (its record
// is a configuration record), the drawing load's plane and last placement
// answer, the CAM area's set values and operation table, the
// configuration dialog's page, timer, test outputs left on and independent-Z test, and the probe cycle's path and step. State that a new area keeps between
// operations (the executor's) joins this routine.
void ResetRunState();
// The outputs' remembered states back to all off, as at program start (part
// of ResetRunState; the start-up takes it alone).
void ResetOutputStates();

}  // namespace tolvex
