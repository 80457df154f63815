#pragma once
#include "machine/MachineFlags.h"

namespace tolvex {

// A move started from a manual panel must let the window's handlers run
// while it waits for the unit: the key or button release that ends a
// continuous step, the stop button and Space only set HaltRequest, which
// the move loop sees only if those handlers get to run. The sends let
// messages through only while AutoRunActive is set, so a panel's move
// sets it for its own length and gives the previous value back.
class ManualMoveScope {
public:
    ManualMoveScope() : previous_(AutoRunActive) { AutoRunActive = true; }
    ~ManualMoveScope() { AutoRunActive = previous_; }
    ManualMoveScope(const ManualMoveScope&) = delete;
    ManualMoveScope& operator=(const ManualMoveScope&) = delete;

private:
    bool previous_;
};

}  // namespace tolvex
