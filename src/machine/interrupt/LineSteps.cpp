#include "machine/interrupt/LineSteps.h"

#include <cstdlib>

#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "machine/interrupt/InterruptHandler.h"
#include "machine/io/IpOutputs.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoop.h"
#include "config/records/OutputSettings.h"
#include "machine/moves/Overrides.h"
#include "machine/Positions.h"
#include "tools/SpindleTool.h"

namespace tolvex {

bool ServeAfterStep(bool& again) {
    again = false;
    // A give-up outlives the sends after it: the line ends on it too.
    if (Halted || GiveUpLatched()) return false;
    // A halt request is the move loop's: it halts, and the unit's interrupt follows.
    if (!IntrPending) return true;
    HandleInterrupt();
    if (Halted || GiveUpLatched()) return false;
    again = true;
    return true;
}

bool Flush() {
    return WithInterruptService([] { SendMoveIp1('L'); });
}

bool FlushToStandstill() {
    // A halt pressed while the flush went out is served by the wait itself
    // ("H", then the axes' rest and the unit's interrupt): skipping the wait
    // for it would let what follows act on axes that still run.
    return WithInterruptService([] {
               SendMoveIp1('L');
               if (!Halted && !IntrPending) WaitMoveEndIp1();
           }) &&
           !Halted;
}

bool FlushHaltedOnly() {
    SendMoveIp1('L');
    return !Halted;
}

bool SendProgFeedIp1() { return SendSpeedIp1(static_cast<int32_t>(RoundHalfEven(ProgFeedWord * Glob.SpeedScaleIp1))); }

void ComTitle(const std::string& title) { Log.AddComLog(" [MAIN] ;=== " + title + " ==="); }

int CorrectedTool() { return std::abs(SpindleTool.AktTool); }

void OutputsOffExceptDisable() {
    const uint8_t alter = OutputSettings.AxisDisableAlter;
    if (alter != 1) SetLaserOff();
    if (alter != 2) SetCoolantOff();
    if (alter != 3) SetAirblowOff();
}

}  // namespace tolvex
