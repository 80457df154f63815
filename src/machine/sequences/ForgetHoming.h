#pragma once

namespace tolvex {

// The homing forgotten: MachineHomed and ReferenceDone cleared, HomingFailed
// set (so the idle line shows the machine not homed, never Ready), and the
// reference panel's labels of the homed axes back to waiting. The link's
// loss hook (InstallLinkLossReset) and a restart of the unit run it.
void ForgetHomingAtLinkLoss();

}  // namespace tolvex
