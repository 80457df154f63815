#include "machine/moves/ResumeAfterLinkError.h"

#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"

namespace tolvex {

bool FollowUnitAfterLinkErrorIp1() {
    Halted = false;
    MoveStopped = false;
    // Axes still running out the buffer would be read half way.
    if (!WaitStandstillIp1()) return false;
    ReadPositionIp1();
    if (Halted) return false;
    if (LastReadSteps != CurSteps) PrevSteps = CurSteps;
    CurSteps = LastReadSteps;
    CmdPosMm = StepsToMmIp1(CurSteps);
    return true;
}

}  // namespace tolvex
