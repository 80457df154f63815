#pragma once

namespace tolvex {

// The machine mode shown by the signal lamps. Only the mode is kept until
// the machine states area switches the lamps and runs the modes' PLC events.
enum class MachineModeValue { Ready, Wait, Busy };
extern MachineModeValue MachineMode;

void SetMachineWait();
void SetMachineBusy();

// The state line as a whole: remembered before an interruption and put back
// after it, or returned to ready. Until the state line exists they keep only
// the machine mode.
void SaveStateLabel();
void RestoreStateLabel();
void SetStateReady();

}  // namespace tolvex
