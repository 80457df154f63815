#pragma once

namespace tolvex {

// The software PLC's event runner: runs event n to its end (nested calls
// included) and answers true for success or nothing to run. Callers reach
// it through RunPlcEvent (machine/PlcSeam.h) once it is installed.
bool ExecPlcEvent(int event);

// Registers the PLC's commands and makes RunPlcEvent run real events.
void InstallPlcRuntime();

// The interpreter's start-up state, then the PLC file named in the
// configuration (or the log line that there is none).
void PlcInit();

}  // namespace tolvex
