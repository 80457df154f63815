#include "machine/sequences/RestoredUnit.h"

#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/OutputStates.h"
#include "machine/io/OutputsOff.h"
#include "machine/Positions.h"
#include "machine/moves/HaltToRest.h"
#include "machine/moves/PositionReadback.h"

namespace tolvex {
namespace {

// The unit's outputs are not known: each one is taken as on, so that its
// switch-off is sent.
void OutputsUnknown() {
    TOutputStates& s = OutputStates;
    s.SpindleOn = 1;
    s.CoolantOn[0] = 1;
    s.LaserOn[0] = 1;
    s.AirblowOn[0] = 1;
}

}  // namespace

bool SecureRestoredUnit() {
    Log.AddSysLog("Sys:Restored unit to rest Start");
    bool ok = true;
    Halted = false;
    if (!BringIp1ToRest(true)) {
        ok = false;
        Log.AddSysLog("Err:Restored unit, axes not seen to stand");
    }
    Halted = false;
    OutputsUnknown();
    if (!OutputsOffLogged("Restored unit")) ok = false;
    Halted = false;
    ReadPositionIp1();
    if (Halted) {
        ok = false;
        Log.AddSysLog("Err:Restored unit, position not read");
    } else {
        PrevSteps = CurSteps = DestSteps = LastReadSteps;
        CmdPosMm = StepsToMmIp1(CurSteps);
    }
    Halted = !ok;
    Log.AddSysLog(ok ? "Sys:Restored unit to rest End" : "Sys:Restored unit to rest End (err)");
    return ok;
}

}  // namespace tolvex
