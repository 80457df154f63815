/*
 * Puts a logging lambda into each empty function and leaves a filled one alone. The lambdas keep
 * the name's pointer, so its text must outlive them, as a literal does.
 */
#include "base/StandIn.h"

#include "base/Log.h"

namespace tolvex {

void LogStandIn(const std::string& routine) { Log.AddSysLog("Dbg:" + routine + " not available (stand-in)"); }

void FillStandIn(std::function<void()>& f, const char* routine) {
    if (!f) f = [routine] { LogStandIn(routine); };
}

void FillStandIn(std::function<void(const std::string&)>& f, const char* routine) {
    if (!f) f = [routine](const std::string& file) { LogStandIn(std::string(routine) + " " + file); };
}

void FillStandIn(std::function<void(bool)>& f, const char* routine) {
    if (!f) f = [routine](bool) { LogStandIn(routine); };
}

}  // namespace tolvex
