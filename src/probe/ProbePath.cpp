/*
 * Records the points a probe cycle has passed in ProbeRun and walks them back in reverse. A pushed
 * point starts as a copy of the one before it, or of the current position on an empty path, and
 * only the flagged axes are overwritten from the current position. The walk reads the record
 * without removing points, so they stay until ResetPath empties it.
 */
#include "probe/ProbePath.h"

#include "base/Log.h"
#include "base/Operator.h"
#include "base/runstate/ProbeRunState.h"
#include "machine/Positions.h"
#include "machine/moves/GiveUpScope.h"
#include "machine/moves/PointMoveSeam.h"

namespace tolvex {
namespace {

AxisPos4 Mixed(const AxisPos4& from, bool x, bool y, bool z, bool a) {
    AxisPos4 p = from;
    if (x) p.X = CurPosMm.X;
    if (y) p.Y = CurPosMm.Y;
    if (z) p.Z = CurPosMm.Z;
    if (a) p.A = CurPosMm.A;
    return p;
}

}  // namespace

void ResetPath() {
    ProbeRun.PathCount = 0;
    ProbeRun.Path = {};
}

bool PushPathPoint(bool x, bool y, bool z, bool a) {
    TProbeRunState& s = ProbeRun;
    bool pushed = false;
    if (s.PathCount >= ProbePathSize) {
        Log.AddSysLog("Err:Probe return path full");
    } else {
        // With the last point at X0 Y0 Z5 and the probe now at X10 Y20 Z3, a push flagged for X
        // alone stores X10 Y0 Z5.
        const AxisPos4 previous = s.PathCount > 0 ? s.Path[static_cast<size_t>(s.PathCount - 1)] : CurPosMm;
        s.Path[static_cast<size_t>(s.PathCount)] = Mixed(previous, x, y, z, a);
        ++s.PathCount;
        pushed = true;
    }
    ProcessMessages();
    return pushed;
}

void UpdateLastPathPoint(bool x, bool y, bool z, bool a) {
    TProbeRunState& s = ProbeRun;
    if (s.PathCount == 0) {
        PushPathPoint(x, y, z, a);
        return;
    }
    AxisPos4& last = s.Path[static_cast<size_t>(s.PathCount - 1)];
    last = Mixed(last, x, y, z, a);
    ProcessMessages();
}

void DropLastPathPoint() {
    // Only the count shrinks; the dropped point's values lie past it until the next push
    // overwrites them.
    if (ProbeRun.PathCount > 1) --ProbeRun.PathCount;
    ProcessMessages();
}

bool ReturnAlongPath() {
    const GiveUpScope giveUps;
    for (int i = ProbeRun.PathCount - 1; i >= 0; --i) {
        MoveToPoint(ProbeRun.Path[static_cast<size_t>(i)]);
        if (giveUps.GaveUp()) return false;
    }
    return true;
}

void VectorToTarget(const AxisPos4& vector, AxisPos4& point) {
    point = {CurPosMm.X + vector.X, CurPosMm.Y + vector.Y, CurPosMm.Z + vector.Z, CurPosMm.A + vector.A};
}

void TargetToVector(const AxisPos4& point, AxisPos4& vector) {
    vector = {point.X - CurPosMm.X, point.Y - CurPosMm.Y, point.Z - CurPosMm.Z, point.A - CurPosMm.A};
}

}  // namespace tolvex
