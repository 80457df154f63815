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

// Runs event n; true on success.
bool RunPlcEvent(int event);

// Replaces the stand-in runner (tests make events fail with it); an empty
// function puts the stand-in back.
void InstallPlcEventRunner(std::function<bool(int event)> runner);

}  // namespace tolvex
