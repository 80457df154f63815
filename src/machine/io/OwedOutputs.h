#pragma once
#include <cstdint>
#include <string>

#include "machine/io/IpOutputs.h"

namespace tolvex {

// Ip1's working outputs left on by a failure (OwedOffIp1 and its booking,
// machine/io/IpOutputs.h): each is told once and switched off at the next
// contact with the unit.

// The outputs left on, in the operator's words ("chlazení, vřeteno").
std::string OwedOutputNames();

// The outputs left on that were not told yet, as the lines a box that tells
// more shows ("Err:Outputs left on" logged); empty when none is.
std::string OwedOutputsToTell();
// The same in a box of its own. False when none was to tell.
bool TellOwedOutputs();

// At a contact with the unit (the idle program's input pass): the owed
// outputs switched off by their own operations. True when none is left owed.
bool SwitchOffOwedOutputs();

// Nothing owed nor told (the run state's reset).
void ForgetOwedOutputs();

}  // namespace tolvex
