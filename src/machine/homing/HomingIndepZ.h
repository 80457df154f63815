#pragma once
#include <functional>

namespace tolvex {

// The independent Z axis is referenced when IndepZUse and IndepZRefAxis are
// both on: by its own unit, or in emulation by the Z axis of Ip1. True when
// it was, or when it need not be. Its waits end on the switch, the end of the
// move, the operator's halt, or a time bound (Halted set, then false).
bool HomeIndepZIfUsed();

// The set-up and the calibration of the independent Z unit that homing
// calls. Until the program installs the unit's own routines the set-up
// succeeds without traffic and no calibration runs.
struct THomingIndepZServices {
    std::function<bool()> init;
    std::function<bool(bool force)> calibrate;
};
void InstallHomingIndepZServices(THomingIndepZServices services);
bool HomingIndepZInit();

}  // namespace tolvex
