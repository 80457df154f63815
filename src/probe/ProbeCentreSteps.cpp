/*
 * Supplies the moves that centring cycles are built from and the frame that runs one. Each move
 * returns ProbeCycleDone, which is zero, or a code that ends the cycle, so steps chain them with a
 * plain test and return. Touch expects contact, while the transfers treat it as a collision. With
 * transfer mode 0 transfers are probing moves, otherwise point moves. MoveStopped, Halted and
 * CurPosMm are shared with the rest of the machine code. RunCentreCycle resets the path, makes the
 * first touch, runs the steps and reports.
 */
#include "probe/ProbeCentreSteps.h"

#include <cmath>

#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/runstate/ProbeRunState.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/moves/PointMoveSeam.h"
#include "probe/ProbeCycles.h"
#include "probe/ProbeMove.h"
#include "probe/ProbeParams.h"
#include "probe/ProbePath.h"
#include "probe/ProbeTouch.h"

namespace tolvex {
namespace {

constexpr long double kPlaceholder = centre::kSupplied;
constexpr const char* kCollision = "Err:Probe collision";
constexpr const char* kNoTouch = "Err:probe not touch";

bool IsZero(const AxisPos4& v) { return v.X == 0 && v.Y == 0 && v.Z == 0 && v.A == 0; }

}  // namespace

// Equal start values make Report show 0 for an axis that is not measured.
CentreSteps::CentreSteps(int type, bool hole, bool trail) : type_(type), hole_(hole), trail_(trail) {
    X1 = X2 = CurPosMm.X;
    Y1 = Y2 = CurPosMm.Y;
}

long double CentreSteps::Cur(int axis) { return AxisOf(CurPosMm, axis - 1); }

long double CentreSteps::Mid(long double a, long double b) { return a < b ? a + (b - a) / 2 : b + (a - b) / 2; }

AxisPos4& CentreSteps::P1(int axis) { return Glob.Probing[static_cast<size_t>(type_)].FirstPoint[static_cast<size_t>(axis - 1)]; }
AxisPos4& CentreSteps::P2(int axis) { return Glob.Probing[static_cast<size_t>(type_)].SecondPoint[static_cast<size_t>(axis - 1)]; }

// `axis` selects the planned point and `coordinate` the component written; `kind` 2 means the
// second point, other values the first.
void CentreSteps::Store(int axis, int coordinate, int kind, long double value) {
    if (axis < 1 || axis > 3) return;
    AxisPos4& p = kind == 2 ? P2(axis) : P1(axis);
    AxisOf(p, coordinate - 1) = value;
    // The grid shows the block of the type the panel selected.
    if (ProbeRun.ProbeType == type_) FillProbeGrid(static_cast<uint8_t>(type_));
}

// Lowers the flag as it reports it, so one stop ends one cycle and does not also end the next.
int CentreSteps::StopTest() {
    if (!MoveStopped) return ProbeCycleDone;
    MoveStopped = false;
    return ProbeCycleStopped;
}

int CentreSteps::Arrived() {
    const int r = StopTest();
    if (r == ProbeCycleDone && trail_) PushPathPoint(true, true, true, true);
    return r;
}

int CentreSteps::Collision() {
    if (hole_) Log.AddSysLog(kCollision, 6020);
    return ProbeCycleCollision;
}

int CentreSteps::Touch(int axis, long double length) {
    // A displacement left by Held joins this touch and is used once: held X 3 and a length of 20
    // on X probe 23.
    AxisPos4 v = held_;
    held_ = {};
    AxisOf(v, axis - 1) += length;
    const bool touched = ProbeTouch(v, ProbeRun.TouchPoint);
    // The stop is tested first, so a contact made during a stopped move does not count as a touch.
    if (MoveStopped) return StopTest();
    if (touched) return ProbeCycleDone;
    if (Halted) return ProbeCycleFailed;
    if (hole_) Log.AddSysLog(kNoTouch, 6065);
    return ProbeCycleNoTouch;
}

int CentreSteps::PointMove(std::initializer_list<std::pair<int, long double>> targets) {
    held_ = {};
    AxisPos4 target = CurPosMm;
    for (const auto& [axis, to] : targets) {
        // A coordinate that a touch was to supply is no place to go to.
        if (std::fabs(to) >= kPlaceholder) {
            Log.AddSysLog("Err:Probe target not planned");
            return Collision();
        }
        AxisOf(target, axis - 1) = to;
    }
    // Coordinates worked out from the touches can lie beyond the travel: the
    // move stops at its end, as a safe transfer's probing move does.
    const bool arrived = MoveToPoint(ClampToTravel(target));
    // A move the link or the unit failed (a late or damaged answer the
    // exchange gave up on) touched nothing: its cause was told where it
    // happened, and it is no collision.
    if (!arrived && !MoveStopped && Halted) return ProbeCycleFailed;
    // In a hole a stopped move that did not arrive counts as a collision; elsewhere it goes on to
    // Arrived, which reports the stop.
    if (!arrived && (hole_ || !MoveStopped)) {
        MoveStopped = false;
        return Collision();
    }
    return Arrived();
}

int CentreSteps::PointMoveBy(int axis, long double delta) { return PointMove({{axis, Cur(axis) + delta}}); }

int CentreSteps::SafeMove(const AxisPos4& vector) {
    held_ = {};
    // No distance still counts as a leg, so the stop test and the trail point are not skipped.
    if (IsZero(vector)) return Arrived();
    AxisPos4 contact;
    const bool collided = ProbeTouch(vector, contact);
    // A failed link is no arrival, but no collision either.
    if (!collided && !MoveStopped && Halted) return ProbeCycleFailed;
    if (collided && (hole_ || !MoveStopped)) {
        MoveStopped = false;
        return Collision();
    }
    return Arrived();
}

int CentreSteps::Transfer(int axis, long double to) {
    if (ProbeRun.ProbeTransferMode != 0) return PointMove({{axis, to}});
    if (std::fabs(to) >= kPlaceholder) return PointMove({{axis, to}});  // refused there
    AxisPos4 v;
    AxisOf(v, axis - 1) = to - Cur(axis);
    return SafeMove(v);
}

int CentreSteps::TransferBy(int axis, long double delta) { return Transfer(axis, Cur(axis) + delta); }

int CentreSteps::TransferXY(long double x, long double y) {
    if (ProbeRun.ProbeTransferMode != 0 || std::fabs(x) >= kPlaceholder || std::fabs(y) >= kPlaceholder)
        return PointMove({{1, x}, {2, y}});
    return SafeMove(AxisPos4{x - CurPosMm.X, y - CurPosMm.Y, 0, 0});
}

// In mode 0 nothing moves yet: the way is kept for the next Touch. A PointMove or SafeMove in
// between discards it.
int CentreSteps::Held(int axis, long double to) {
    if (ProbeRun.ProbeTransferMode != 0) {
        if (int r = PointMove({{axis, to}})) return r;
        Push();
        return ProbeCycleDone;
    }
    if (std::fabs(to) >= kPlaceholder) return PointMove({{axis, to}});
    held_ = {};
    AxisOf(held_, axis - 1) = to - Cur(axis);
    return ProbeCycleDone;
}

int CentreSteps::Around(int axis, long double to) {
    if (!Glob.Probing[static_cast<size_t>(type_)].Around || ProbeRun.ProbeTransferMode != 0) return PointMove({{axis, to}});
    if (std::fabs(to) >= kPlaceholder) return PointMove({{axis, to}});
    AxisPos4 v;
    AxisOf(v, axis - 1) = to - Cur(axis);
    return SafeMove(v);
}

int CentreSteps::AroundBy(int axis, long double delta) { return Around(axis, Cur(axis) + delta); }

void CentreSteps::Push() {
    // With a trail Arrived has already pushed the point, so a second one would be a duplicate.
    if (!trail_) PushPathPoint(true, true, true, true);
}

void CentreSteps::Report() const {
    ProbePanelView.stateLabel = "X=" + FormatFixed3(std::fabs(X1 - X2)) + "  Y=" + FormatFixed3(std::fabs(Y1 - Y2));
    Op().Show(Display::ProbeState, ProbePanelView.stateLabel);
}

bool BeginCentrePlan(TRProbingSet& b, int a1, int a2, int a3, CentrePlan& plan) {
    // Written even when the plan is refused, so ProbeAxes shows None and not the axes of an
    // earlier plan.
    ProbeRun.ProbeAxes = {static_cast<uint8_t>(a1), static_cast<uint8_t>(a2), static_cast<uint8_t>(a3)};
    if (a1 == centre::None) return false;
    plan.S = CurPosMm;
    plan.D = b.Dist;
    plan.dia = b.Dia;
    plan.r = Glob.ProbeBallDia / 2;
    // Shifted by one so that axis numbers 1 to 3 index the points directly; index 0 is not valid.
    plan.p1 = b.FirstPoint.data() - 1;
    plan.p2 = b.SecondPoint.data() - 1;
    return true;
}

int RunCentreCycle(const CentreCycle& cycle) {
    // The old path is dropped even if the cycle turns out not to be runnable, which then counts as
    // done.
    ResetPath();
    UpdateLastPathPoint(true, true, true, true);
    if (!cycle.runnable) return ProbeCycleDone;
    CentreSteps s(cycle.type, cycle.hole, cycle.trail);
    const int a1 = ProbeRun.ProbeAxes[0];
    // 2. The first touch.
    if (int r = s.Touch(a1 == centre::None ? cycle.noAxis : a1, cycle.firstLength)) return r;
    const int r = cycle.steps(s, Glob.Probing[static_cast<size_t>(cycle.type)].Origin);
    // The label is renewed only on success; after an error the previous text stays.
    if (r == ProbeCycleDone) s.Report();
    return r;
}

}  // namespace tolvex
