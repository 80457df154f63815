#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// What the machine core needs of the software PLC until it is built: the
// event names and the property bytes of each event, and the call that runs
// an event (always successful while no PLC exists).

// The property bytes of one PLC event.
struct TPlcEventProps {
    uint8_t Retry = 0;       // show the output retry dialog on failure
    uint8_t Ignore = 0;      // the retry dialog offers Ignore
    uint8_t Quit = 0;        // on failure end the running operation instead of interrupting it
    uint8_t CtrlRepeat = 0;  // a retry of the closing event repeats the whole output control
    uint8_t AlwaysRun = 0;   // run also when the output is already in the wanted state
};

// The PLC record; index = event number.
struct TRPlc {
    std::vector<std::string> EventNames;
    std::vector<TPlcEventProps> EventProps;
};

extern TRPlc RPlc;

// The properties of event n; all clear for an event that does not exist.
TPlcEventProps PlcEventProps(int event);
// The name of event n; empty for an event that does not exist.
std::string PlcEventName(int event);

// Runs event n; true on success.
bool RunPlcEvent(int event);

}  // namespace tolvex
