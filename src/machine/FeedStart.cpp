/*
 * Prepares the machine for a cutting feed: it flushes, waits for spindle, coolant and air, starts
 * height control, switches on laser and assist gas and returns the extruder where configured, and
 * sets the feed on Ip1 last. A step that reports failure ends the sequence with false, so the
 * later ones do not run. Interrupts and halt requests are served between steps by HandleInterrupt,
 * after which Halted tells whether to give up.
 */
#include "machine/FeedStart.h"

#include <string>

#include "app/Log.h"
#include "app/AppState.h"
#include "app/Numbers.h"
#include "comm/LinkState.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "machine/Dwell.h"
#include "machine/IndepZCutHeight.h"
#include "machine/IndepZStart.h"
#include "machine/InterruptHandler.h"
#include "machine/IpOutputs.h"
#include "machine/Kinematics.h"
#include "machine/LineSteps.h"
#include "machine/MachineFlags.h"
#include "machine/OutputSettings.h"
#include "machine/Overrides.h"
#include "machine/Positions.h"
#include "machine/ProgramMoves.h"
#include "machine/ProgramState.h"
#include "machine/SpindleWaits.h"
#include "machine/UnitSetup.h"
#include "stats/StateTags.h"

namespace tolvex {
namespace {

bool Interrupted() { return IntrPending || HaltRequest; }

// An interrupt or halt request served; false when the operator stopped.
bool ServeRequest() {
    if (!Interrupted()) return true;
    HandleInterrupt();
    return !Halted;
}

// Control modes above 1 start here; torch mode, which needs 1 or less, starts its height control
// in LaserAutoStart. After a served interrupt the loop runs the start again, so the feed does not
// begin on a state the interrupt may have changed.
bool StartHeightControl() {
    for (;;) {
        ComTitle("Posuv");
        if (Glob.IndepZUse && !MoveStopped && Glob.IndepZControl > 1) IndepZStart();
        if (Halted) return false;
        if (!Interrupted()) return true;
        HandleInterrupt();
        if (Halted) return false;
    }
}

bool EndAutoStart() {
    Log.AddSysLog("Sys:Laser AutoStart End");
    return false;
}

// A torch step of the automatic start: false when the line must end.
bool TorchStep(bool (*step)()) {
    step();
    if (Halted) return EndAutoStart();
    if (!ServeRequest()) return EndAutoStart();
    return true;
}

bool LaserAutoStart() {
    Log.AddSysLog("Sys:Laser AutoStart Start");
    const bool torch = TorchMode();
    if (torch && !TorchStep(IndepZStart)) return false;
    if (!SetLaserOn(true)) {
        SetLaserOff();
        // A laser that did not come on is switched off again and leaves a halt request for the
        // caller's side to serve.
        HaltRequest = true;
        return EndAutoStart();
    }
    OutputJustOn = true;
    if (torch) {
        if (!TorchStep(IndepZLowerToCutHeight)) return false;
        Log.AddSysLog("Sys:Laser AutoStart End");
    }
    return true;
}

bool AssistGas() {
    OutputJustOn = false;
    AssistGasPending = false;
    // The delay is taken and cleared together with the pending flag before anything can fail, so a
    // later feed start does not repeat it. It is scaled by 1000 for the dwell: 0.25 becomes 250.
    const long double delay = AssistGasDelay;
    AssistGasDelay = 0;
    if (!SetCoolantOn(true)) return false;
    if (!Flush()) return false;
    Dwell(static_cast<int32_t>(TruncFloat(delay * 1000)), true);
    return true;
}

bool SetFeedOnUnit() {
    // The override goes out as a whole percentage, 0.85 as "XM85"; speed mode and programmed feed
    // follow only if the command before them succeeded.
    return SendIp1("XM" + std::to_string(RoundHalfEven(FeedOverride * 100))) && SetSpeedModeIp1() &&
           SendProgFeedIp1();
}

}  // namespace

bool TorchMode() { return Glob.IndepZUse && Glob.IndepZControl <= 1 && Glob.IndepZCalType == 1; }

bool FeedStart() {
    if (!Flush()) return false;
    FeedOverrideHold = 0;
    RapidMoveActive = false;
    WaitSpindleRunUp();
    WaitCoolantDelay();
    WaitAirblowDelay();
    SetStateWorkFeed();
    if (!StartHeightControl()) return false;
    if (!ServeRequest()) return false;
    // Value 1 suppresses the laser's automatic start and value 2 the assist gas; the other steps
    // ignore it.
    const uint8_t alter = OutputSettings.AxisDisableAlter;
    if (Glob.Laser[0].AutoStart && alter != 1 && !LaserAutoStart()) return false;
    if (Glob.AssistGasMode && AssistGasPending && alter != 2 && !AssistGas()) return false;
    if (Glob.AxisAType == AxisAExtruder && ExtruderRetracted) {
        if (!ExtruderDeretract()) return false;
        ExtruderRetracted = false;
    }
    return SetFeedOnUnit();
}

}  // namespace tolvex
