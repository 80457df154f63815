#include "machine/InterruptHandler.h"

#include "app/Log.h"
#include "comm/LinkState.h"
#include "machine/MachineFlags.h"

namespace tolvex {

// Until the operator's interruption dialog is wired in, every interrupt
// ends the running operation: stopping is the one answer that is always
// safe.
void HandleInterrupt() {
    Log.AddSysLog("Err:Intr handler not available, operation stopped");
    IntrPending = false;
    HaltRequest = false;
    Halted = true;
}

}  // namespace tolvex
