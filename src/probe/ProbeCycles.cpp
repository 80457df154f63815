#include "probe/ProbeCycles.h"

#include <array>
#include <string>

#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/runstate/ProbeRunState.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/sequences/RefDialogPositions.h"
#include "probe/ProbeBossCycle.h"
#include "probe/ProbeCornerCycle.h"
#include "probe/ProbeDialogs.h"
#include "probe/ProbeHoleCycle.h"
#include "probe/ProbeMove.h"
#include "probe/ProbePath.h"
#include "probe/ProbeTouch.h"
#include "machine/moves/GiveUpScope.h"

namespace tolvex {
namespace {

constexpr ProbeCycleKind kCycles[] = {
    {1, PlanCornerCycle, ProbeCornerCycle, "Roh (vnější)", nullptr},
    {3, PlanHoleCycle, ProbeHoleCycle, "Střed otvoru", HoleCycleRunnable},
    {4, PlanBossCycle, ProbeBossCycle, "Střed nálitku", BossCycleRunnable},
};

constexpr char kAxisLetters[4] = {'X', 'Y', 'Z', 'A'};

// False when the way back was given up on: the cycle then ends failed, its
// cause told by the link, and no new reference is offered while the probe
// stands where the operator does not expect it.
bool ReportNewReference(const AxisPos4& result, const TRProbingSet& set) {
    const AxisPos4& ref = Glob.RefBodGlob;
    const AxisPos4 r = result;
    Log.AddSysLog("Sys:Probed RefPoint:X" + FormatFixed3(r.X) + " Y" + FormatFixed3(r.Y) + " Z" + FormatFixed3(r.Z) +
                  " A" + FormatFixed3(r.A));
    if (!ReturnAlongPath()) return false;
    std::string text = Msg(180) + "\r\n\r\n";
    const long double now[4] = {r.X, r.Y, r.Z, r.A};
    const long double was[4] = {ref.X, ref.Y, ref.Z, ref.A};
    for (int a = 0; a < 4; ++a)
        if (now[a] != was[a]) text += std::string(1, kAxisLetters[a]) + " " + FormatFixed3(now[a]) + (a < 3 ? "\r\n" : "");
    ShowMsg(text, MkInfo, MbOk);
    const uint8_t measured[4] = {set.MeaX, set.MeaY, set.MeaZ, set.MeaA};
    for (int a = 0; a < 4; ++a) {
        if (!measured[a]) continue;
        SetRefLabel(a, FormatFixed4(now[a]));
    }
    return true;
}

void React(int result) {
    const uint8_t reaction = result == ProbeCycleNoTouch    ? Glob.ProbeIntrNoTouch
                             : result == ProbeCycleCollision ? Glob.ProbeIntrCollision
                                                             : Glob.ProbeIntrUsr;
    const auto message = [result] {
        if (result == ProbeCycleNoTouch) ShowMsg(Msg(167), MkError, MbOk);
        if (result == ProbeCycleCollision) ShowMsg(Msg(168), MkError, MbOk);
    };
    switch (reaction) {
        case 0:
            if (AskProbeIntr(result) == MrYes) ReturnAlongPath();
            break;
        case 1: message(); break;
        case 2:
            ReturnAlongPath();
            message();
            break;
        default: break;
    }
}

}  // namespace

const ProbeCycleKind* ProbeCycleOf(int type) {
    for (const ProbeCycleKind& k : kCycles)
        if (k.type == type) return &k;
    return nullptr;
}

void RunProbeCycle(uint8_t type) {
    const ProbeCycleKind* kind = ProbeCycleOf(type);
    if (!kind) return;
    if (kind->runnable && !kind->runnable()) {
        Log.AddSysLog("Err:Probe cycle " + std::to_string(type) + " parameters refused");
        return;
    }
    // The cycle is the sequence that gave up: its probings and moves stop
    // on a give-up and read back where they stand, and the cycle ends failed.
    const GiveUpScope giveUps;
    TProbeRunState& s = ProbeRun;
    const long double step = s.ProbeStepMm;
    s.ProbeStepMm = 0;
    s.ResultPoint = Glob.RefBodGlob;
    ResetPath();
    PushPathPoint(true, true, true, true);
    int result = kind->run();
    // Whatever a step made of it, a give-up in the cycle is its end: no
    // touch it measured afterwards, no collision or missed contact it told.
    if (giveUps.GaveUp()) result = ProbeCycleFailed;
    if (result == ProbeCycleDone && !ReportNewReference(s.ResultPoint, Glob.Probing[type])) result = ProbeCycleFailed;
    if (result == ProbeCycleFailed) Log.AddSysLog("Err:Probe cycle " + std::to_string(type) + " failed");
    else if (result != ProbeCycleDone) React(result);
    ResetPath();
    s.ProbeStepMm = step;
}

int CycleTouch(int axis, long double distance, const char* noTouchLine) {
    AxisPos4 v;
    AxisOf(v, axis) = distance;
    if (ProbeTouch(v, ProbeRun.TouchPoint)) return ProbeCycleDone;
    if (MoveStopped) {
        MoveStopped = false;
        return ProbeCycleStopped;
    }
    if (Halted) return ProbeCycleFailed;
    if (noTouchLine) Log.AddSysLog(noTouchLine, 6065);
    return ProbeCycleNoTouch;
}

int CycleTransfer(int axis, long double to, const char* collisionLine) {
    AxisPos4 v;
    AxisOf(v, axis) = to - AxisOf(CurPosMm, axis);
    bool collided = false;
    if (ProbeRun.ProbeTransferMode == 0) {
        AxisPos4 contact;
        // No contact is what a safe transfer wants; a failed link is no
        // arrival, but no collision either.
        collided = ProbeTouch(v, contact);
        if (!collided && !MoveStopped && Halted) return ProbeCycleFailed;
    } else {
        AxisPos4 target;
        VectorToTarget(v, target);
        // A plan moved onto the part by a touch can lie beyond the travel;
        // the rapid leg stops at its end, as the safe leg's probing move does.
        collided = !MoveToPoint(ClampToTravel(target));
        // A point move the link or the unit failed touched nothing.
        if (collided && !MoveStopped && Halted) return ProbeCycleFailed;
    }
    if (MoveStopped) {
        MoveStopped = false;
        return ProbeCycleStopped;
    }
    if (!collided) return ProbeCycleDone;
    Log.AddSysLog(collisionLine, 6020);
    return ProbeCycleCollision;
}

}  // namespace tolvex
