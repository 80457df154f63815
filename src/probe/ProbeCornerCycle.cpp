#include "probe/ProbeCornerCycle.h"

#include <array>

#include "base/AxisHelpers.h"
#include "base/runstate/ProbeRunState.h"
#include "config/Glob.h"
#include "machine/Positions.h"
#include "probe/ProbeCycles.h"
#include "probe/ProbePath.h"

namespace tolvex {
namespace {

constexpr long double kSupplied = 9999;
constexpr const char* kNoTouch = "Err:Probe no touch";
constexpr const char* kCollision = "Err:probe collision";

enum Axis : int { None = 0, X = 1, Y = 2, Z = 3 };

TRProbingSet& Set() { return Glob.Probing[1]; }
bool Left(int corner) { return corner == 1 || corner == 4; }
bool Lower(int corner) { return corner == 1 || corner == 2; }

// The planned point of an axis (1 X, 2 Y, 3 Z).
AxisPos4& PointOf(int axis) { return Set().FirstPoint[static_cast<size_t>(axis - 1)]; }

// The touch's signed distance along an axis: toward the part by D + r, Z down by D.
long double TouchDistance(int axis) {
    const TRProbingSet& s = Set();
    const long double reach = s.Dist + Glob.ProbeBallDia / 2;
    if (axis == X) return Left(s.Origin) ? reach : -reach;
    if (axis == Y) return Lower(s.Origin) ? reach : -reach;
    return -s.Dist;
}

// The plans of the axes in `axes` moved onto the part after a touch on `touched`.
void PlanOntoPart(int touched, const AxisPos4& touch, std::initializer_list<int> axes) {
    const TRProbingSet& s = Set();
    for (int a : axes) {
        if (a == None || a == touched) continue;
        AxisPos4& p = PointOf(a);
        if (touched == X) p.X = Left(s.Origin) ? touch.X + s.Dist : touch.X - s.Dist;
        if (touched == Y) p.Y = Lower(s.Origin) ? touch.Y + s.Dist : touch.Y - s.Dist;
        if (touched == Z) p.Z = touch.Z - s.Depth;
    }
}

// The axis of the second transfer leg, which brings the probe beside or
// above the part before the touch on `axis`. Y right after the Z touch (X
// not measured) stands above the top: it goes down to its planned Z as X
// does after Z, since a leg along X would leave it at the top's height,
// where its touch could never meet the side.
int SecondLegAxis(int axis, int first, int second) {
    if (axis == X) return first;
    if (axis == Y) return first == Z && second == None ? Z : X;
    return second != None ? second : first;
}

int Touch(int axis) {
    const int r = CycleTouch(axis - 1, TouchDistance(axis), kNoTouch);
    if (r == ProbeCycleDone) AxisOf(ProbeRun.ResultPoint, axis - 1) = AxisOf(ProbeRun.TouchPoint, axis - 1);
    return r;
}

// Path flags: every axis but `moving` set.
void PushBut(int moving) { PushPathPoint(moving != X, moving != Y, moving != Z, true); }

}  // namespace

void PlanCornerCycle() {
    TRProbingSet& s = Set();
    const int first = s.FirstAxis;
    int second = None, third = None;
    if (first == X) {
        second = s.MeaY ? Y : None;
        third = s.MeaZ ? Z : None;
    } else if (first == Y) {
        second = s.MeaX ? X : None;
        third = s.MeaZ ? Z : None;
    } else if (first == Z) {
        second = s.MeaX ? X : None;
        third = s.MeaY ? Y : None;
    }
    ProbeRun.ProbeAxes = {static_cast<uint8_t>(first), static_cast<uint8_t>(second), static_cast<uint8_t>(third)};
    const AxisPos4 S = CurPosMm;
    const long double reach = s.Dist + Glob.ProbeBallDia / 2;
    const bool left = Left(s.Origin), lower = Lower(s.Origin);
    if (first < X || first > Z) return;
    AxisPos4& own = PointOf(first);
    own.X = S.X, own.Y = S.Y, own.Z = S.Z;
    const auto set = [](int axis, long double x, long double y, long double z) {
        AxisPos4& p = PointOf(axis);
        p.X = x, p.Y = y, p.Z = z;
    };
    if (first == X) {
        set(Y, kSupplied, lower ? S.Y - reach : S.Y + reach, S.Z);
        set(Z, kSupplied, kSupplied, S.Z + s.Dist);
    } else if (first == Y) {
        set(X, left ? S.X - reach : S.X + reach, kSupplied, S.Z);
        set(Z, kSupplied, kSupplied, S.Z + s.Depth);
    } else {
        set(X, left ? S.X - reach : S.X + reach, S.Y, kSupplied);
        set(Y, S.X, lower ? S.Y - reach : S.Y + reach, kSupplied);
    }
}

int ProbeCornerCycle() {
    const int first = ProbeRun.ProbeAxes[0], second = ProbeRun.ProbeAxes[1], third = ProbeRun.ProbeAxes[2];
    ResetPath();
    PushPathPoint(true, true, true, true);
    if (first < X || first > Z) return ProbeCycleDone;
    int r = Touch(first);
    if (r != ProbeCycleDone) return r;
    int last = first;
    PlanOntoPart(first, ProbeRun.TouchPoint, {second, third});
    for (const int axis : {second, third}) {
        if (axis == None) continue;
        AxisPos4& plan = PointOf(axis);
        r = CycleTransfer(axis - 1, AxisOf(plan, axis - 1), kCollision);
        if (r != ProbeCycleDone) return r;
        const int leg = SecondLegAxis(axis, first, second);
        PushBut(leg);
        r = CycleTransfer(leg - 1, AxisOf(plan, leg - 1), kCollision);
        if (r != ProbeCycleDone) return r;
        PushBut(axis);
        r = Touch(axis);
        if (r != ProbeCycleDone) return r;
        last = axis;
        if (axis == second) PlanOntoPart(axis, ProbeRun.TouchPoint, {third});
    }
    UpdateLastPathPoint(last != X, last != Y, last != Z, false);
    DropLastPathPoint();
    return ProbeCycleDone;
}

}  // namespace tolvex
