#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace tolvex {

// The names of the machine-state tags of the main window's state line, by
// state number 1..50 (entry 0 stays empty); the language file may replace them.
constexpr int MStatCount = 50;
constexpr size_t MStatCapacity = 20;
extern std::array<std::string, MStatCount + 1> MStatNames;
// The name of state n; empty outside 1..50.
std::string MStatName(int n);
// Back to the built-in names.
void InitMStatNames();

}  // namespace tolvex
