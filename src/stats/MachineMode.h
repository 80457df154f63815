#pragma once

namespace tolvex {

// The machine mode shown by the signal lamps. Only the mode is kept until
// the machine states area switches the lamps and runs the modes' PLC events.
enum class MachineModeValue { Ready, Wait, Busy };
extern MachineModeValue MachineMode;

void SetMachineWait();

}  // namespace tolvex
