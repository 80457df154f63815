#pragma once
#include <string>

namespace tolvex {

// One set of plasma cutting parameters, stored under a name; an empty name
// marks a free slot. Lengths mm, feed mm/s, pierce time s (-1 not set).
// The defaults are those of the preset table.
struct PlasmaPreset {
    std::string Name;
    long double Feed = 0;
    long double TorchOnHeight = 5.0L;
    long double TorchOnDwell = -1.0L;
    long double CutHeight = 5.0L;
    long double CutVolts = 100.0L;  // kept and filed only
    bool UseTHC = false;
};

constexpr int PlasmaPresetCount = 100;

}  // namespace tolvex
