#include "machine/HomingSelect.h"

#include "machine/Homing.h"

namespace tolvex {

// The external scales are nulled and checked here once the position monitor exists.
bool RunMachineReference(int selector) { return selector == 0 ? MachineReference() : MachineReferenceIp2(); }

}  // namespace tolvex
