#pragma once
#include <functional>
#include <string>

namespace tolvex {

// A call into an area that is not built yet. The stand-in says so in the
// system log, so a run shows every step it could not take.
void LogStandIn(const std::string& routine);

// Gives an empty member of a seam's record its stand-in, which logs the
// routine's name (and the file it was given).
void FillStandIn(std::function<void()>& f, const char* routine);
void FillStandIn(std::function<void(const std::string&)>& f, const char* routine);
void FillStandIn(std::function<void(bool)>& f, const char* routine);

}  // namespace tolvex
