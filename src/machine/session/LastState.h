#pragma once
#include <string>

namespace tolvex {

// The interpolators lose their step counters when switched off. The last
// machine positions are kept in Int/LastState-<ControllerId> (the identity
// made fit for a file name) and set back into the units' counters at the
// next start, so the machine knows where it stands without homing.

std::string LastStatePath();
// Its last good copy, taken before each save.
std::string LastStateBackupPath();

// Shut-down: reads Ip1's position once, then writes Ip1's position and the
// last known positions of Ip2 and Ip3 (when they are fitted and identified).
void SaveLastState();

// Start-up: reads the file and sets the counters with "NX", "NY", "NZ", "NA";
// every value restored is logged with the steps sent, and each unit's
// summary tells which axes were read. A file damaged since it was written (a
// value that reads as no number or that no counter holds, an axis of Ip1
// missing) still sets the counters it can; it is told with its cause and the
// axes left unset, and kept aside, its backup held (base/StoredFile.h).
void LoadLastState();

}  // namespace tolvex
