#pragma once

namespace tolvex {

// Homing of the machine from the main window: the menu item "Nalezení
// počátku a zaparkování" and the hardware Home button share its steps.

// The stop button lit, Ip1 homed; on success the machine counts as homed
// and parks (with `parkIndepZ` the independent Z axis first). True when the
// homing succeeded.
bool HomeAndPark(bool parkIndepZ);

// The menu command: "Usr:MachRef Start", "MU", the control buttons saved and
// dark, HomeAndPark, "MD", the buttons back, "Usr:MachRef End".
void ReferenceMnuClick();

}  // namespace tolvex
