/*
 * Hands blocks, commands and speeds to the units for the line executor and tells the caller
 * whether the line may go on. Flush and FlushToStandstill run their 'L' block under interrupt
 * service, while FlushHaltedOnly looks at Halted alone and leaves a pending interrupt to others.
 */
#include "machine/executor/LineSteps.h"

#include <cstdlib>

#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "machine/moves/BusyResend.h"
#include "machine/interrupt/InterruptHandler.h"
#include "machine/io/IpOutputs.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoop.h"
#include "config/records/OutputSettings.h"
#include "machine/moves/Overrides.h"
#include "machine/Positions.h"
#include "comm/link/SendCommand.h"
#include "tools/SpindleTool.h"

namespace tolvex {

// False means the machine is halted, before or after the interrupt was handled. `again` is true
// only when HandleInterrupt ran and left the machine unhalted.
bool ServeAfterStep(bool& again) {
    again = false;
    if (Halted) return false;
    // A halt request is the move loop's: it halts, and the unit's interrupt follows.
    if (!IntrPending) return true;
    HandleInterrupt();
    if (Halted) return false;
    again = true;
    return true;
}

bool Flush() {
    return WithInterruptService([] { SendMoveIp1('L'); });
}

bool FlushToStandstill() {
    return WithInterruptService([] {
               SendMoveIp1('L');
               // With a halt, interrupt or halt request already up the wait is skipped, so that it
               // can be served first.
               if (!Halted && !IntrPending && !HaltRequest) WaitMoveEndIp1();
           }) &&
           !Halted;
}

bool FlushHaltedOnly() {
    SendMoveIp1('L');
    return !Halted;
}

bool SendIp1(const std::string& command) { return SendWhileBusyIp1(std::string(1, Glob.IpAdr) + command) == 0; }

bool SendCnt(const std::string& command) {
    return SendUntilTaken(SendCommand, std::string(1, Glob.CntAdr) + command) == 0;
}

bool SendSpeedIp1(int32_t v) {
    if (!SendIp1("V" + std::to_string(v))) return false;
    // Kept only once the send succeeded, because ExtruderPull sends this value again to restore
    // the speed.
    LastSpeedValue = v;
    return true;
}

bool SendMoveSpeedIp1(bool rapid, long double feed) {
    return SendSpeedIp1(MoveSpeedIp1(CurSteps, DestSteps, rapid, feed));
}

bool SendProgFeedIp1() { return SendSpeedIp1(static_cast<int32_t>(RoundHalfEven(ProgFeedWord * Glob.SpeedScaleIp1))); }

void ComTitle(const std::string& title) { Log.AddComLog(" [MAIN] ;=== " + title + " ==="); }

int CorrectedTool() { return std::abs(SpindleTool.AktTool); }

void OutputsOffExceptDisable() {
    // The output named here is left alone: with 2, laser and air blow go off and coolant stays.
    const uint8_t alter = OutputSettings.AxisDisableAlter;
    if (alter != 1) SetLaserOff();
    if (alter != 2) SetCoolantOff();
    if (alter != 3) SetAirblowOff();
}

}  // namespace tolvex
