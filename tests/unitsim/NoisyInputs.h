#pragma once
#include <cstdint>
#include <vector>

namespace tolvex::sim {

class UnitSim;

// A badly wired sensor: its unit's inputs change from one reading to the
// next. Each reading of the digital input word (from its low byte) first
// takes the next word of the list; each reading of analog input `input` the
// next value. The last entry then stays; a later list for the same input
// replaces the earlier one. Safe while served.
void NoisyInputs(UnitSim& sim, char address, std::vector<uint16_t> words);
void NoisyAnalog(UnitSim& sim, char address, int input, std::vector<int32_t> values);

}  // namespace tolvex::sim
