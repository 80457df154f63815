#include "machine/executor/FeedStart.h"

#include <string>

#include "base/Log.h"
#include "base/AppState.h"
#include "base/Numbers.h"
#include "comm/link/LinkState.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "machine/moves/Dwell.h"
#include "machine/indepz/IndepZCutHeight.h"
#include "machine/indepz/IndepZStart.h"
#include "machine/interrupt/InterruptHandler.h"
#include "machine/io/IpOutputs.h"
#include "machine/Kinematics.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/MachineFlags.h"
#include "config/records/OutputSettings.h"
#include "machine/moves/Overrides.h"
#include "machine/Positions.h"
#include "machine/executor/ProgramMoves.h"
#include "machine/ProgramState.h"
#include "machine/io/SpindleWaits.h"
#include "machine/moves/UnitSetup.h"
#include "machine/states/ActivityStates.h"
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

bool StartHeightControl() {
    for (;;) {
        ComTitle("Posuv");
        bool again = false;
        if (Glob.IndepZUse && !MoveStopped && Glob.IndepZControl > 1 && !TorchStartServed(again)) return false;
        if (again) continue;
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

// The laser's automatic start; in torch mode after an interrupt the operator
// continued the whole torch start runs again, from the flush, so the torch
// never fires without height control.
bool LaserAutoStart() {
    Log.AddSysLog("Sys:Laser AutoStart Start");
    const bool torch = TorchMode();
    for (bool first = true;; first = false) {
        bool again = false;
        if (torch) {
            if (!first && !Flush()) return EndAutoStart();
            if (!TorchStartServed(again)) return EndAutoStart();
            if (again) continue;
        }
        if (!SetLaserOn(true)) {
            SetLaserOff();
            HaltRequest = true;
            return EndAutoStart();
        }
        OutputJustOn = true;
        if (!torch) return true;
        LowerTorchToCutHeight();
        if (Halted || !ServeRequest()) return EndAutoStart();
        Log.AddSysLog("Sys:Laser AutoStart End");
        return true;
    }
}

bool AssistGas() {
    OutputJustOn = false;
    AssistGasPending = false;
    const long double delay = AssistGasDelay;
    AssistGasDelay = 0;
    if (!SetCoolantOn(true)) return false;
    if (!Flush()) return false;
    Dwell(static_cast<int32_t>(TruncFloat(delay * 1000)), true);
    return true;
}

bool SetFeedOnUnit() {
    return BookUnitFeedOverride(FeedOverride, SendIp1("XM" + std::to_string(RoundHalfEven(FeedOverride * 100)))) &&
           SetSpeedModeIp1() &&
           SendProgFeedIp1();
}

}  // namespace

bool TorchStartServed(bool& again) {
    again = false;
    const bool started = IndepZStart();
    if (Halted) return false;
    if (started && !Interrupted()) return true;
    // A start that failed without raising the halt itself still leaves no
    // height control: the operator is asked as for any halt.
    if (!started && !Interrupted()) {
        HaltRequest = true;
        Log.AddSysLog("Sys:Flag HALT");
    }
    HandleInterrupt();
    if (Halted) return false;
    again = true;
    return true;
}

void LowerTorchToCutHeight() {
    if (IndepZLowerToCutHeight() || Halted || HaltRequest) return;
    HaltRequest = true;
    Log.AddSysLog("Sys:Flag HALT");
}

bool TorchMode() { return Glob.IndepZUse && Glob.IndepZControl <= 1 && Glob.IndepZCalType == 1; }

bool BeamOnAsAtFeedStart(bool heightControl, bool laser) {
    if (heightControl && !StartHeightControl()) return false;
    return !laser || LaserAutoStart();
}

bool FeedStart() {
    const uint8_t alter = OutputSettings.AxisDisableAlter;
    // The laser, the assist gas and the torch's height control act on the
    // machine where it stands: the rapid move before must have ended, which a
    // unit that holds blocks still runs when it takes the flush.
    const bool switches = (Glob.Laser[0].AutoStart && alter != 1) ||
                          (Glob.AssistGasMode && AssistGasPending && alter != 2) ||
                          (Glob.IndepZUse && Glob.IndepZControl > 1 && !MoveStopped);
    if (!(switches ? FlushToStandstill() : Flush())) return false;
    FeedOverrideHold = 0;
    RapidMoveActive = false;
    WaitSpindleRunUp();
    WaitCoolantDelay();
    WaitAirblowDelay();
    SetStateWorkFeed();
    if (!StartHeightControl()) return false;
    if (!ServeRequest()) return false;
    if (Glob.Laser[0].AutoStart && alter != 1 && !LaserAutoStart()) return false;
    if (Glob.AssistGasMode && AssistGasPending && alter != 2 && !AssistGas()) return false;
    if (AxisATypeInUse() == AxisAExtruder && ExtruderRetracted) {
        if (!ExtruderDeretract()) return false;
        ExtruderRetracted = false;
    }
    return SetFeedOnUnit();
}

}  // namespace tolvex
