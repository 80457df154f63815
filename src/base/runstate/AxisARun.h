#pragma once
#include <cstdint>

namespace tolvex {

// The A axis as the run drives it, beside its setting (Glob.AxisAType, which
// stays the operator's). Kept below the configuration, whose reading derives
// Slaved, the configuration dialog and the machine core, which set it too.
struct TAxisARun {
    // A has no counter of its own: the setting makes it follow X, Y or Z
    // (AxisAFollowsAnother), or the main unit says so.
    uint8_t Slaved = 0;
    // Homing drives A alone, as an axis of its own, whatever the setting
    // says (AxisATypeInUse, config/AxisAType.h).
    bool HomingAlone = false;
};
extern TAxisARun AxisARun;

}  // namespace tolvex
