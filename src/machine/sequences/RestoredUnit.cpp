#include "machine/sequences/RestoredUnit.h"

#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "machine/IndepZState.h"
#include "machine/Kinematics.h"
#include "machine/homing/IndepZHalt.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/indepz/IndepZMoves.h"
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

// The independent Z unit's head may as well still run the block it was
// given (a continuous jog's ends at the end of its travel, and the release
// never reached it): it is halted, seen to stand, and read.
bool HeadToRest() {
    if (IndepZAbsent()) return true;
    bool ok = true;
    Halted = false;
    if (!HaltIndepZAxis()) {
        ok = false;
        Log.AddSysLog("Err:Restored unit, head not seen to stand");
    }
    Halted = false;
    ReadIndepZBackAfterGiveUp();
    return ok && IndepZPosKnown;
}

}  // namespace

bool SecureRestoredUnit() {
    Log.AddSysLog("Sys:Restored unit to rest Start");
    bool ok = true;
    // A halt the lost link kept from the head goes out first: every exchange
    // before it lets the head run on.
    const bool headFirst = IndepZHaltOwed;
    if (headFirst) ok = HeadToRest();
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
    if (!headFirst) ok = HeadToRest() && ok;
    // A torch head whose lift the lost link took away stands where the
    // job's end left it, down at the sheet: it goes up as that end would
    // have lifted it, before anything moves under it.
    if (IndepZLiftOwed) {
        Halted = false;
        IndepZStop(true);
        if (IndepZLiftOwed) {
            ok = false;
            Log.AddSysLog("Err:Restored unit, head not lifted");
        }
    }
    Halted = !ok;
    Log.AddSysLog(ok ? "Sys:Restored unit to rest End" : "Sys:Restored unit to rest End (err)");
    return ok;
}

}  // namespace tolvex
