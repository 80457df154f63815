#pragma once
#include <string>

namespace tolvex {

// The statistics file of the connected controller (Int/<name>-<identity>),
// which the start-up reads and the machining cycle and the shut-down save.
std::string StatisticsFile();

}  // namespace tolvex
