#include "machine/moves/PointMoves.h"

#include "comm/link/LinkState.h"
#include "machine/Kinematics.h"
#include "machine/moves/Ip1Commands.h"
#include "machine/MachineFlags.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"

namespace tolvex {
namespace {

constexpr int32_t kPointMoveB = 100;

bool Stopped() { return Halted || IntrPending; }

// Busy means the unit still runs earlier moves: "B" waits for it as a block
// does. False when it was not taken; the flags then tell why.
bool SendPointMoveMode() {
    LastBValue = kPointMoveB;
    return SendIp1("B" + std::to_string(kPointMoveB));
}

bool SameXYA(const AxisSteps4& a, const AxisSteps4& b) { return a.X == b.X && a.Y == b.Y && a.A == b.A; }

// A rapid block to `to` when `moves`; false when the operation must end.
bool RapidStage(const AxisSteps4& to, bool moves) {
    if (!moves) return true;
    DestSteps = to;
    if (!SendMoveSpeedIp1(true, Glob.DefaultRychloposuv)) return false;
    SendMoveIp1('L');
    return !Stopped();
}

// The null block closes the move; the position is read once the unit has
// run it, not when its buffer merely had room for the null block.
void EndPointMove() {
    SendMoveIp1('L');
    if (!Stopped()) WaitMoveEndIp1();
    if (!Stopped()) ReadPositionIp1();
}

}  // namespace

bool MoveInTwoBlocks(bool skipStill) {
    const AxisSteps4 target = DestSteps;
    const bool down = target.Z < CurSteps.Z;
    AxisSteps4 first = target;
    if (down) {
        // Down: the tool comes down only over its target.
        first.Z = CurSteps.Z;
    } else {
        // Up or level: clear the work first, then travel.
        first.X = CurSteps.X;
        first.Y = CurSteps.Y;
        first.A = CurSteps.A;
    }
    // Each stage is judged by its own axes where the machine stands before it.
    const auto zMoves = [skipStill](const AxisSteps4& to) { return !skipStill || to.Z != CurSteps.Z; };
    const auto travels = [skipStill](const AxisSteps4& to) { return !skipStill || !SameXYA(to, CurSteps); };
    const bool arrived = SendPointMoveMode() && RapidStage(first, down ? travels(first) : zMoves(first)) &&
                         RapidStage(target, down ? zMoves(target) : travels(target));
    DestSteps = target;
    return arrived;
}

void MoveToTargetAtFeed(long double feed) {
    if (!SendPointMoveMode()) return;
    if (!SendMoveSpeedIp1(true, feed)) return;
    SendMoveIp1('L');
    if (Stopped()) return;
    EndPointMove();
}

void MoveToTarget() {
    if (MoveInTwoBlocks(false)) EndPointMove();
}

bool MoveToMeasurePoint(const TRSens& sensor) {
    ReadPositionIp1();
    // Moving from a position that could not be read would send the wrong deltas.
    if (Halted) return false;
    CurSteps = LastReadSteps;
    AxisPos4 target = CurPosMm;
    if (sensor.UseAxis.X) target.X = sensor.Start.X;
    if (sensor.UseAxis.Y) target.Y = sensor.Start.Y;
    if (sensor.UseAxis.Z) target.Z = sensor.Start.Z;
    if (sensor.UseAxis.A) target.A = sensor.Start.A;
    const long double limitZ = Glob.Limit[0][2];
    if (target.Z > 0) target.Z = 0;
    if (target.Z < limitZ) target.Z = limitZ;
    const AxisSteps4 dest = MmToStepsIp1(target);
    DestSteps = dest;
    MoveToTarget();
    // Only a move whose every block the unit took has arrived.
    return !Stopped() && CurSteps == dest;
}

}  // namespace tolvex
