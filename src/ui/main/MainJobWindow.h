#pragma once
#include "machine/executor/JobWindow.h"

namespace tolvex {

// The main window's side of a job run (machine/executor/JobWindow.h). The
// plasma panel's check and preset are its own; the program-text strip, the
// notes, the YLP grid, the panels after the run and the job list are not
// built yet: they are logged as the stand-in logs them, and the queries
// answer "nothing".
JobWindow& TheMainJobWindow();

}  // namespace tolvex
