#pragma once
#include <functional>
#include <string>

#include "plc/PlcRecord.h"

namespace tolvex {

// What the machine core needs of the software PLC until its interpreter is
// built: the names and property bytes of the events, and the call that runs
// an event (always successful while no interpreter exists).

// The properties of event n; all clear for an event that does not exist.
TPlcEventProps PlcEventProps(int event);
// The name of event n; empty for an event that does not exist.
std::string PlcEventName(int event);

// Runs event n through the installed runner; true on success.
bool RunPlcEvent(int event);

// The runner until the PLC runtime exists: every event succeeds.
bool PlcEventStandIn(int event);

// Installs the event runner (the program's wiring, app/ProgramServices.cpp;
// tests make events fail with it); an empty function puts the stand-in back.
void InstallPlcEventRunner(std::function<bool(int event)> runner);

}  // namespace tolvex
