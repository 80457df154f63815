#include "machine/sequences/GiveUpReadBack.h"

#include <string>

#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/homing/HomingWait.h"
#include "machine/moves/PositionReadback.h"

namespace tolvex {

bool StopAndFollowUnitIp1(const char* what) {
    // The block given up on may still run towards a target beyond the
    // surface or past the stop the operation meant; a position read while
    // the axes coast is no place to reckon the next block from.
    const bool standing = StopHomingMove(std::string(1, Glob.IpAdr), SendCommand, IntrPending);
    Halted = false;
    if (standing) ReadPositionIp1();
    const bool read = standing && !Halted;
    if (read) {
        if (LastReadSteps != CurSteps) PrevSteps = CurSteps;
        CurSteps = DestSteps = LastReadSteps;
        CmdPosMm = StepsToMmIp1(CurSteps);
    } else {
        Ip1PosKnown = false;
        Log.AddSysLog(std::string("Err:") + what + " position not read back", 0);
    }
    Halted = true;
    return read;
}

}  // namespace tolvex
