#include <cmath>

#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/MonitorHooks.h"
#include "machine/sequences/JogTravel.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/Positions.h"
#include "machine/moves/ShowPosition.h"
#include "stats/StateTags.h"

namespace tolvex {
namespace {

constexpr int kMaxTries = 15;

long double Difference(int a) { return AxisOf(ScaleTarget, a) - AxisOf(ScalePosMm, a); }

bool OffTarget() {
    for (int a = 0; a < 4; ++a)
        if (std::fabs(Difference(a)) > Glob.Pmon.Tol[static_cast<size_t>(a)]) return true;
    return false;
}

bool BeyondMaxError() {
    for (int a = 0; a < 4; ++a)
        if (std::fabs(Difference(a)) > Glob.Pmon.MaxError) return true;
    return false;
}

// Type 1 overshoots each difference by the correction step, so that every
// axis comes to its target from the same side as the jog moves do.
AxisPos4 JogTarget() {
    AxisPos4 target = CurPosMm;
    const long double step = Glob.Pmon.CorrectionStep;
    for (int a = 0; a < 4; ++a) {
        long double c = Difference(a);
        if (c > 0) c += step;
        else if (c < 0) c -= step;
        AxisOf(target, a) += c;
    }
    return target;
}

AxisPos4 PointTarget() {
    AxisPos4 target = CurPosMm;
    for (int a = 0; a < 4; ++a) AxisOf(target, a) += Difference(a);
    return target;
}

// A correction never takes an axis beyond its travel, whatever the scales say.
AxisPos4 InTravel(AxisPos4 target) {
    for (int a = 0; a < 4; ++a) {
        long double& v = AxisOf(target, a);
        v = HeldInTravel(0, a, -1, HeldInTravel(0, a, 1, v));
    }
    return target;
}

// A scale that cannot be read gives nothing to correct by: the correction
// ends as failed, the machine where it stands.
void ReadFailed() {
    Log.AddSysLog("Err:Pmon ScaleCorrection FAILED (scale read)", 6150);
    MoveStopped = false;
    ShowPosition();
    ClearStateScales();
}

// A halt while the scales are read: the machine stays where it is and that
// becomes the target.
void EarlyExit() {
    ScaleTarget = ScalePosMm;
    ShowPosition();
    MoveStopped = false;
    ClearStateScales();
}

}  // namespace

void ScaleCorrection() {
    SetStateScales();
    const int type = Glob.Pmon.CorrectionType;
    if (type != 1 && type != 2) {
        ReadScalesNow(ScalePosMm);
        ShowPosition();
        ClearStateScales();
        return;
    }
    int tries = 0;
    do {
        if (!ReadScalesNow(ScalePosMm)) return ReadFailed();
        if (MoveStopped) return EarlyExit();
        if (type == 1) {
            RunJogMove(InTravel(JogTarget()), Glob.Pmon.CorrectionVel);
        } else {
            if (BeyondMaxError()) {
                Log.AddSysLog("Err:Pmon ScaleMaxError", 6152);
                ClearStateScales();
                return;
            }
            MoveToPoint(InTravel(PointTarget()));
        }
        ++tries;
        if (!ReadScalesNow(ScalePosMm)) return ReadFailed();
        if (type == 2) ShowPosition();
    } while (OffTarget() && tries < kMaxTries && !MoveStopped);
    // Reaching the tolerance on the last try is a success.
    if (tries == kMaxTries && OffTarget()) Log.AddSysLog("Err:Pmon ScaleCorrection FAILED (max try)", 6150);
    if (MoveStopped) Log.AddSysLog("Err:Pmon ScaleCorrection HALTed", 6151);
    MoveStopped = false;
    ClearStateScales();
    ReadScalesNow(ScalePosMm);
    ShowPosition();
}

}  // namespace tolvex
