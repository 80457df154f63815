/*
 * Looks up PLC events by number in the configured record and passes runs to a replaceable runner.
 */
#include "machine/PlcSeam.h"

#include <utility>

namespace tolvex {

TPlcEventProps PlcEventProps(int event) {
    if (event < 0 || static_cast<size_t>(event) >= RPlc.EventProps.size()) return {};
    return RPlc.EventProps[static_cast<size_t>(event)];
}

std::string PlcEventName(int event) {
    if (event < 0 || static_cast<size_t>(event) >= RPlc.EventNames.size()) return {};
    return RPlc.EventNames[static_cast<size_t>(event)];
}

// A number without an event still gives a label, only with nothing after the bracket: -1 becomes
// "-1) ".
std::string PlcEventLabel(int event) { return std::to_string(event) + ") " + PlcEventName(event); }

namespace {
std::function<bool(int)> runner;
}  // namespace

bool PlcEventStandIn(int) { return true; }

// An empty std::function would throw when called, hence the test.
bool RunPlcEvent(int event) { return runner ? runner(event) : PlcEventStandIn(event); }

void InstallPlcEventRunner(std::function<bool(int)> r) { runner = std::move(r); }

}  // namespace tolvex
