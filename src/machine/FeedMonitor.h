#pragma once
#include <string>

namespace tolvex {

// The feed monitor of a machining cycle: the actual feed on the main
// window's "LbRunAktPosuv", measured from the position reads when its port
// is "SW", otherwise read from a device on serial slot 2.

void VmonStart();
void VmonStop();
// One sample: called by the position reads of Ip1 while the monitor runs.
void VmonTakeSample();

// What was recorded since the start (one value per line).
const std::string& VmonRecord();

}  // namespace tolvex
