#pragma once

namespace tolvex {

// The state a run of the program builds up while it talks to the units, back
// to its state at program start: the machine flags and interrupt causes, the
// link (open flag, last answer, command index, interrupt flags, packets,
// statistics), the positions, the poll stamps of the move loop and the
// outputs. State that a new area keeps between operations (the PLC's, the
// executor's) joins this routine.
void ResetRunState();

}  // namespace tolvex
