#pragma once
#include <functional>
#include <string>

#include "config/records/PlcRecord.h"

namespace tolvex {

// What the rest of the program needs of the software PLC: the names and
// property bytes of the events, and the call that runs an event. The runner
// is installed at start (InstallPlcRuntime, plc/runtime/PlcRuntime.h); without one
// every event succeeds without running, as with no PLC file.

// The properties of event n; all clear for an event that does not exist.
TPlcEventProps PlcEventProps(int event);
// The name of event n; empty for an event that does not exist.
std::string PlcEventName(int event);
// "<n>) <name>": how lists, logs and dialogs name an event.
std::string PlcEventLabel(int event);

// Runs event n through the installed runner; true on success.
bool RunPlcEvent(int event);

// The runner while none is installed: every event succeeds without running,
// as with no PLC file.
bool PlcEventStandIn(int event);

// Installs the event runner (the program's wiring, app/ProgramServices.cpp,
// installs the PLC runtime; tests make events fail with it); an empty
// function puts the stand-in back.
void InstallPlcEventRunner(std::function<bool(int event)> runner);

}  // namespace tolvex
