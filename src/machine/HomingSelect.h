#pragma once

namespace tolvex {

// The homing selector: 0 homes Ip1 (MachineReference), 1 Ip2
// (MachineReferenceIp2); true when every used axis was homed.
bool RunMachineReference(int selector);

}  // namespace tolvex
