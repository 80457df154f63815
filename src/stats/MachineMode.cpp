#include "stats/MachineMode.h"

namespace tolvex {

MachineModeValue MachineMode = MachineModeValue::Ready;

void SetMachineWait() { MachineMode = MachineModeValue::Wait; }

}  // namespace tolvex
