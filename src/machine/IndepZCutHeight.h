#pragma once

namespace tolvex {

// After the torch is lit with the unit in emulation mode 1, lowers the head
// from the pierce height to the cut height (IndepZCutHeightEmul above the
// point where the CAL signal went away) and waits until it stands. Modes 2
// and 3 only restore the speed and the interrupt masks. Mode 0 (Ip1's Z)
// fails, as its start does. The wait ends on the Stop button, Halted or its
// time bound. A failure is logged and gives false.
bool IndepZLowerToCutHeight();

}  // namespace tolvex
