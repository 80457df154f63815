/*
 * Routes point moves to the installed function, or to PointMoveStandIn while that is empty.
 */
#include "machine/moves/PointMoveSeam.h"

#include <utility>

#include "comm/link/LinkState.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/PointMoves.h"
#include "machine/Positions.h"

namespace tolvex {
namespace {

PointMove& Installed() {
    static PointMove move;
    return move;
}

}  // namespace

bool PointMoveStandIn(const AxisPos4& target) {
    // Cleared first, so that a halt or stop left by an earlier move does not count against this
    // one; IntrPending is not cleared here.
    Halted = false;
    MoveStopped = false;
    DestSteps = MmToStepsIp1(target);
    MoveToTarget();
    return !Halted && !MoveStopped && !IntrPending;
}

void InstallPointMove(PointMove move) { Installed() = std::move(move); }

bool MoveToPoint(const AxisPos4& target) {
    const PointMove& move = Installed();
    return move ? move(target) : PointMoveStandIn(target);
}

}  // namespace tolvex
