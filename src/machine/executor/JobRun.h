#pragma once
#include "job/program/NcLines.h"

namespace tolvex {

// Runs the NC program from `first` (the whole program or the run list; none:
// nothing but the set-up and the end) on the machine: the set-up of Ip1 and
// of the program state, every line through ExecuteProgramLine with the
// operator's pause, single step and end between lines, the end of the
// program (outputs off, the cyclic tool check, A within one turn, parking)
// and on every exit the final clean-up ("MD", the job's communication log
// Logs/Obrab-<ControllerId>.log, the main window, the work-time report).
// True when the program came to its end (also by the operator's end
// request); false when it halted or the set-up failed.
bool RunJob(NcLine first);

// The run starts at the default feed (DefaultPosuv): the speed value it
// gives Ip1 must be one the unit takes (at least 1 and within
// MinSpeedValue .. MaxSpeedValue), else the unit refuses the run's first
// "V". False for such a feed; the cycle refuses to start then.
bool DefaultFeedAccepted();

// Parts of the run, for the run itself and its tests.
// The end of the program up to parking; false when it halted.
bool EndOfProgram();
// The clean-up every exit runs; `completed`: the program came to its end.
// Height control ends here too, and the run's flags are cleared.
void FinalCleanUp(bool completed);

}  // namespace tolvex
