#include "mainwindow/supervision/ToolReleaseTick.h"

#include "base/Operator.h"
#include "comm/link/LinkGuard.h"
#include "config/Glob.h"
#include "config/records/OutputSettings.h"
#include "machine/ButtonPress.h"
#include "machine/MachineFlags.h"
#include "machine/IndepZState.h"
#include "machine/io/IpOutputs.h"
#include "machine/OutputStates.h"
#include "machine/toolchange/ToolChangeSteps.h"

namespace tolvex {

void ToolReleaseTimerTimer() {
    if (OutputSettings.AxisDisableAlter == 5 || ButtonPollBusy || !Glob.InputTClamp) return;
    // The timer runs in every mode, also while a send lets the window's
    // messages through: its reading would be refused there, and a refused
    // reading leaves the send it interrupted halted. It waits for the next
    // round.
    if (LinkBusy()) return;
    const ButtonPress press = ServeButtonPress(Glob.InTClampAdr, Glob.InTClampNum, ButtonPollBusy,
                                               [] { Op().Show(Display::ToolReleaseTimer, "0"); });
    if (press != ButtonPress::Released) return;
    if (OutputStates.ToolReleased[0])
        SetTClampOff();
    else
        SetTClampOn();
    Op().Show(Display::ToolReleaseTimer, "1");
}

void StopTimers() {
    IndepZTimers.regEnabled = false;
    Op().Show(Display::ToolReleaseTimer, "0");
}

}  // namespace tolvex
