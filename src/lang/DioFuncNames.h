#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace tolvex {

// The names of the system outputs a DIO output slot can be wired to, by
// function number (0 "Nepoužito" .. 51 "Disable A3"); the language file may
// replace them.
constexpr int DioFuncCount = 52;
constexpr size_t DioFuncCapacity = 16;
extern std::array<std::string, DioFuncCount> DioFuncNames;
// The name of function f; empty outside 0..51.
std::string DioFuncName(int f);
// Back to the built-in names.
void InitDioFuncNames();

}  // namespace tolvex
