/*
 * Writes one debug line to the system log per call.
 */
#include "app/StandIn.h"

#include "app/Log.h"

namespace tolvex {

void LogStandIn(const std::string& routine) { Log.AddSysLog("Dbg:" + routine + " not available (stand-in)"); }

}  // namespace tolvex
