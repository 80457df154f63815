#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace tolvex {

// The functions an analog input can be given, by number (0 "Bez funkce" ..
// 18), as the analog-input set-up offers them. Built in only.
constexpr int AnaInFuncCount = 19;
constexpr size_t AnaInFuncCapacity = 16;
extern std::array<std::string, AnaInFuncCount> AnaInFuncNames;
// Back to the built-in names.
void InitAnaInFuncNames();

}  // namespace tolvex
