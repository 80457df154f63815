#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// Ip1's working outputs (spindle, laser, coolant, air blow) whose switch-off
// byte the unit never took (the link gave up on it): bits of its output image
// (active low), which a failure path leaves on the unit. Each is told once and
// switched off at the next contact with the unit; a byte the unit takes that
// has the bit off pays it.
extern uint8_t OwedOffIp1;

// Ip1's working outputs' bits.
constexpr uint8_t kWorkingOutputsIp1 = 0x01 | 0x02 | 0x04 | 0x08;  // spindle, laser, coolant, air blow

// A byte that replaced `before` by `after` in Ip1's image was taken or not.
void BookOutputsOff(uint8_t before, uint8_t after, bool taken);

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
