#pragma once
#include <string>

namespace tolvex {

// A call into an area that is not built yet. The stand-in says so in the
// system log, so a run shows every step it could not take.
void LogStandIn(const std::string& routine);

}  // namespace tolvex
