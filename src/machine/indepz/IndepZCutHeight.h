#pragma once

namespace tolvex {

// After the torch is lit in an emulation mode, lowers the head from the
// pierce height to the cut height (IndepZCutHeightEmul above the point where
// the CAL signal went away): in mode 1 on the unit, waiting until it stands
// (the wait ends on the Stop button, Halted or its time bound), in mode 0 on
// Ip1's Z. Modes 2 and 3 only restore the speed and the interrupt masks. A
// failure is logged and gives false.
bool IndepZLowerToCutHeight();

}  // namespace tolvex
