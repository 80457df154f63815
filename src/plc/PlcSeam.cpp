/*
 * Hands out range-checked copies of the event names and properties in RPlc, and a RunPlcEvent that
 * answers true for any event.
 */
#include "plc/PlcSeam.h"

namespace tolvex {

TPlcEventProps PlcEventProps(int event) {
    if (event < 0 || static_cast<size_t>(event) >= RPlc.EventProps.size()) return {};
    return RPlc.EventProps[static_cast<size_t>(event)];
}

std::string PlcEventName(int event) {
    if (event < 0 || static_cast<size_t>(event) >= RPlc.EventNames.size()) return {};
    return RPlc.EventNames[static_cast<size_t>(event)];
}

bool RunPlcEvent(int) { return true; }

}  // namespace tolvex
