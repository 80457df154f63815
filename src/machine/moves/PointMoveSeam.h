#pragma once
#include <functional>

#include "base/AxisTypes.h"

namespace tolvex {

// The motion sequence that moves Ip1 to a point in machine millimetres
// (with its interrupt masks and "MU"/"MD" brackets) belongs to the motion
// sequences. Until they install it, the stand-in sets DestSteps and runs
// the two-block MoveToTarget; both are true only when the machine arrived
// without a halt or an interrupt.
using PointMove = std::function<bool(const AxisPos4& target)>;
bool PointMoveStandIn(const AxisPos4& target);
// Empty: the stand-in.
void InstallPointMove(PointMove move);

bool MoveToPoint(const AxisPos4& target);

}  // namespace tolvex
