#include "machine/PointMoves.h"

#include <string>

#include "comm/LinkState.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/MoveLoop.h"
#include "machine/PositionReadback.h"
#include "machine/Positions.h"

namespace tolvex {
namespace {

constexpr int32_t kPointMoveB = 100;

bool Stopped() { return Halted || IntrPending; }

// Busy means the unit still runs earlier moves: the command waits for it as
// a block does. False when it was not taken; the flags then tell why.
bool SendToIp1(const std::string& command) { return SendWhileBusyIp1(std::string(1, Glob.IpAdr) + command) == 0; }

// The null block closes the move; the position is read once the unit has
// run it, not when its buffer merely had room for the null block.
void EndPointMove() {
    SendMoveIp1('L');
    if (!Stopped()) WaitMoveEndIp1();
    if (!Stopped()) ReadPositionIp1();
}

bool SendPointMoveMode() {
    LastBValue = kPointMoveB;
    return SendToIp1("B" + std::to_string(kPointMoveB));
}

bool SendSpeed(long double feed) {
    const int32_t v = MoveSpeedIp1(CurSteps, DestSteps, true, feed);
    if (!SendToIp1("V" + std::to_string(v))) return false;
    LastSpeedValue = v;
    return true;
}

// A rapid block to DestSteps; false when the operation must end.
bool RapidBlock() {
    if (!SendSpeed(Glob.DefaultRychloposuv)) return false;
    SendMoveIp1('L');
    return !Stopped();
}

void MoveInTwoBlocks(const AxisSteps4& target) {
    AxisSteps4 first = target;
    if (target.Z < CurSteps.Z) {
        // Down: the tool comes down only over its target.
        first.Z = CurSteps.Z;
    } else {
        // Up or level: clear the work first, then travel.
        first.X = CurSteps.X;
        first.Y = CurSteps.Y;
        first.A = CurSteps.A;
    }
    DestSteps = first;
    if (!RapidBlock()) return;
    DestSteps = target;
    if (!RapidBlock()) return;
    EndPointMove();
}

}  // namespace

void MoveToTargetAtFeed(long double feed) {
    if (!SendPointMoveMode()) return;
    if (!SendSpeed(feed)) return;
    SendMoveIp1('L');
    if (Stopped()) return;
    EndPointMove();
}

void MoveToTarget() {
    const AxisSteps4 saved = DestSteps;
    if (SendPointMoveMode()) MoveInTwoBlocks(saved);
    DestSteps = saved;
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
