#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The output that carries the drives' disable signal
// (OutputSettings.AxisDisableAlter) is never switched off with the others.
constexpr uint8_t kIntrDisableOnLaser = 1;
constexpr uint8_t kIntrDisableOnCoolant = 2;
constexpr uint8_t kIntrDisableOnAirblow = 3;

// Spindle, coolant, laser and air blow off, except the output that carries
// the drives' disable signal. Every one is tried; one that did not go off
// (refused, its PLC event failed, the link failed) is logged as
// "Err:" + who + " " + output + " off FAILED" and halts: false with Halted set.
bool OutputsOffLogged(const std::string& who);

}  // namespace tolvex
