#include "machine/moves/ResumeAfterLinkError.h"

#include "base/runstate/AxisARun.h"
#include "comm/link/LinkState.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/PositionReadback.h"

namespace tolvex {
namespace {

// The unit is asked for A wherever A has a counter of its own: the rotary
// axis, the knife and both extruders. A block that only turns the knife or
// feeds an extruder must not pass as run unasked. A channel that follows
// another axis, or none, is not the program's A, and a unit that reads A as
// slaved gives no A to compare.
bool AHasOwnCounter() {
    const uint8_t type = AxisATypeInUse();
    return !AxisAFollowsAnother(type) && type != AxisANone && !AxisARun.Slaved;
}

bool SamePlace(const AxisSteps4& a, const AxisSteps4& b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z && (!AHasOwnCounter() || a.A == b.A);
}

}  // namespace

bool FollowUnitAfterLinkErrorIp1() {
    Halted = false;
    MoveStopped = false;
    // Axes still running out the buffer would be read half way.
    if (!WaitRunOutIp1()) return false;
    ReadPositionIp1();
    if (Halted) return false;
    if (LastReadSteps != CurSteps) PrevSteps = CurSteps;
    CurSteps = LastReadSteps;
    CmdPosMm = StepsToMmIp1(CurSteps);
    return true;
}

BlockFate GivenUpBlockFateIp1(const AxisSteps4& before, const AxisSteps4& dest) {
    // An empty block moves nothing, whether it ran or not.
    if (SamePlace(before, dest)) return BlockFate::Ran;
    Halted = false;
    // The blocks before it run out first, however long they take at the
    // job's feed; only standing axes tell.
    if (!WaitRunOutIp1()) return BlockFate::Unknown;
    ReadPositionIp1();
    if (Halted) return BlockFate::Unknown;
    if (SamePlace(LastReadSteps, dest)) return BlockFate::Ran;
    // Stopped by an interrupt, the unit holds what is left of the blocks it
    // had; where the axes stand then does not tell whether this one was
    // among them.
    if (IntrPending) return BlockFate::Unknown;
    const bool atStart = SamePlace(LastReadSteps, before);
    return atStart ? BlockFate::NotRun : BlockFate::OffPath;
}

}  // namespace tolvex
