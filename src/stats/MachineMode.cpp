/*
 * Holds the current machine mode and one remembered copy of it, so a second save before the
 * restore overwrites the first.
 */
#include "stats/MachineMode.h"

namespace tolvex {

MachineModeValue MachineMode = MachineModeValue::Ready;

namespace {
// Restoring without an earlier save gives Ready.
MachineModeValue savedMode = MachineModeValue::Ready;
}

void SetMachineWait() { MachineMode = MachineModeValue::Wait; }
void SetMachineBusy() { MachineMode = MachineModeValue::Busy; }

void SaveStateLabel() { savedMode = MachineMode; }
void RestoreStateLabel() { MachineMode = savedMode; }
void SetStateReady() { MachineMode = MachineModeValue::Ready; }

}  // namespace tolvex
