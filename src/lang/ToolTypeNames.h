#pragma once
#include <array>
#include <string>

namespace tolvex {

// The names of the nine types of the built-in tool-type catalogue (0..8) and
// of the coolant types of the machining parameters (0..3), in the order the
// coolant box lists them. Built in only, without a length limit.
constexpr int ToolTypeCount = 9;
constexpr int CoolantTypeCount = 4;
extern std::array<std::string, ToolTypeCount> ToolTypeNames;
extern std::array<std::string, CoolantTypeCount> CoolantTypeNames;
// Back to the built-in names.
void InitToolTypeNames();

}  // namespace tolvex
