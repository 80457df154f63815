#pragma once
#include <cstdint>

#include "machine/AxisTypes.h"
#include "machine/MachineFlags.h"  // MachineHomed

namespace tolvex {

// State of the running job that the program executor keeps and the interrupt
// handler reads and writes. Until the executor exists, the values stay at
// their defaults unless a caller sets them.

// End point (steps) of the program line being executed.
extern AxisSteps4 LineTargetSteps;
// The "B" value last sent by the executor; Continue sends it again.
extern int32_t SentBValue;
// Start of the current tool's cutting time, in seconds (day number × 86400).
extern long double RunStartSec;
// Continue is offered only while both are set: the job can go on, and the
// tool in the spindle has been measured.
extern bool JobContinuable;
extern bool ToolMeasured;
// Set by New global Z of the interrupt handler for the manual tool change.
extern bool NewGlobZPending;
extern bool NewGlobZToolMeasured;
extern long double NewGlobZValue;
// Tool (layer) T1..T64 of the running program's current T word; 0: none.
extern int32_t ProgToolNumber;
// The unit can take a new global Z while interrupted (its capabilities say
// so); the interruption dialog offers New global Z only then.
extern bool NewGlobZAvailable;
// The start position handed to the reference-point dialog by New global Z.
extern AxisPos4 RefBodStartPos;

// Back to the values at program start.
void ResetJobRunState();

}  // namespace tolvex
