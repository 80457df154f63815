/*
 * Finds a hole's centre by touching opposite walls and taking the middle, with the surface height
 * measured as well where the cycle calls for it. PlanHoleCycle must run first: it fixes the axis
 * order in ProbeRun and the approach points in the block. ProbeHoleCycle then hands over to
 * RunCentreCycle, which makes the first touch and calls Steps. Origin 1 starts inside the hole and
 * uses Centre; origins 2 to 5 start above the surface beside it and use Side. Both replace planned
 * coordinates with measured ones as they go, and later steps rely on those.
 */
#include "probe/ProbeHoleCycle.h"

#include "base/AxisHelpers.h"
#include "base/runstate/ProbeRunState.h"
#include "config/Glob.h"
#include "machine/Positions.h"
#include "probe/ProbeCentreSteps.h"
#include "probe/ProbeCycles.h"
#include "probe/ProbePath.h"

namespace tolvex {
namespace {

using namespace centre;

constexpr int kType = 3;

TRProbingSet& Set() { return Glob.Probing[kType]; }

// The origin's own axis and the sign toward its near wall.
int OwnAxis(int origin) { return origin == 2 || origin == 4 ? X : Y; }
// Origins 2 and 3 start on the low side of the hole, so from inside it the near wall lies in the
// minus direction; for 4 and 5 it lies in plus.
long double NearSign(int origin) { return origin == 2 || origin == 3 ? -1 : 1; }

// On entry the first touch, made in the minus direction, has already found the low wall of the
// first axis.
int Centre(CentreSteps& s) {
    const TRProbingSet& b = Set();
    const int a1 = ProbeRun.ProbeAxes[0], a2 = ProbeRun.ProbeAxes[1], a3 = ProbeRun.ProbeAxes[2];
    const long double D = b.Dist, H = b.Depth, dia = b.Dia;
    const long double r = Glob.ProbeBallDia / 2, sd = Glob.ProbeSafeDist;
    TProbeRunState& run = ProbeRun;
    // A reference, so it changes with every touch; a wall must be copied out before the next one.
    const AxisPos4& T = run.TouchPoint;

    // 3. The first pair on the first axis, from where the first touch retracted.
    const auto pair = [&](int axis, long double& w1, long double& w2) -> int {
        w1 = AxisOf(T, axis - 1);
        s.Store(axis, axis, 1, w1);
        if (int res = s.Touch(axis, dia + D)) return res;
        w2 = AxisOf(T, axis - 1);
        s.Store(axis, axis, 2, w2);
        // Walls at 80 and 120 give 100. For X this is stored in both Y points, which puts the Y
        // pair on that centre line.
        const long double c = CentreSteps::Mid(w1, w2);
        if (axis == X) {
            s.Store(Y, X, 1, c);
            s.Store(Y, X, 2, c);
        }
        s.Store(Z, axis, 1, w1 - D);
        AxisOf(run.ResultPoint, axis - 1) = c;
        return ProbeCycleDone;
    };
    if (a1 == X) {
        if (int res = pair(X, s.X1, s.X2)) return res;
    } else {
        if (int res = pair(Y, s.Y1, s.Y2)) return res;
    }
    // 4. The Y pair on the X centre line.
    if (a2 == Y) {
        if (int res = s.PointMove({{X, s.P1(Y).X}})) return res;
        if (int res = s.Touch(Y, dia + D)) return res;
        s.Y1 = T.Y;
        s.Store(Y, Y, 1, T.Y);
        // This coordinate is still the start's Y from the plan, so the probe backs off from the
        // first wall before searching for the opposite one.
        if (int res = s.PointMove({{Y, s.P2(Y).Y}})) return res;
        if (int res = s.Touch(Y, -(dia + D))) return res;
        s.Y2 = T.Y;
        s.Store(Y, Y, 2, T.Y);
        const long double cy = CentreSteps::Mid(s.Y1, s.Y2);
        s.Store(X, Y, 1, cy);
        s.Store(X, Y, 2, cy);
        run.ResultPoint.Y = cy;
        // 5. The X walls again on the Y centre line.
        if (int res = s.PointMove({{Y, cy}})) return res;
        // The first X pair was touched at the start's Y and may be a shorter chord. In a 40 mm
        // hole entered 12 mm off centre the walls there are 32 mm apart; on the centre line they
        // are 40. The middle is the same, but X1 and X2 now span the diameter. The approach stops
        // the safe distance plus a ball radius inside the known wall.
        if (int res = s.Transfer(X, s.P1(X).X + sd + r)) return res;
        if (int res = s.Touch(X, -D)) return res;
        s.X1 = T.X;
        if (int res = s.Transfer(X, s.P2(X).X - sd - r)) return res;
        if (int res = s.Touch(X, D)) return res;
        s.X2 = T.X;
        run.ResultPoint.X = CentreSteps::Mid(s.X1, s.X2);
        s.Store(Z, X, 1, run.ResultPoint.X);
    }
    // 6. The surface beside the hole, beyond its far wall.
    if (a3 == Z) {
        // The lift must clear the rim, and the later touch searches only Dist downward. With Depth
        // 10 and Dist 5 the surface is met only if it lies 5 to 10 mm above the level the lift
        // began from.
        if (int res = s.TransferBy(Z, H)) return res;
        // The way back comes down into the hole from above its start, not
        // across its rim.
        s.Push();
        const int first = a1 == X ? X : Y;
        if (int res = s.Transfer(first, AxisOf(s.P2(first), first - 1) + D)) return res;
        s.Push();
        if (int res = s.Touch(Z, -D)) return res;
        run.ResultPoint.Z = T.Z;
    }
    return ProbeCycleDone;
}

// On entry the first touch has found the surface beside the hole. The origin's own axis is
// measured first, then the other one across it, then the own axis again.
int Side(CentreSteps& s, int origin) {
    const TRProbingSet& b = Set();
    const int a2 = ProbeRun.ProbeAxes[1], a3 = ProbeRun.ProbeAxes[2];
    const long double D = b.Dist, H = b.Depth;
    const long double r = Glob.ProbeBallDia / 2, sd = Glob.ProbeSafeDist;
    TProbeRunState& run = ProbeRun;
    const AxisPos4& T = run.TouchPoint;
    const long double near = NearSign(origin);
    // Far-wall touches along Y search a ball diameter less than along X.
    const long double ballY = a2 == Y ? -r : r;

    // 3. The surface.
    run.ResultPoint.Z = T.Z;
    // Wall touches run at Depth below the measured surface: a surface at 50 with Depth 8 gives 42.
    // This fills in the Z that the plan left open; for an axis of None, Store does nothing.
    const long double depth = T.Z - H;
    for (const int a : {a2, a3}) {
        s.Store(a, Z, 1, depth);
        s.Store(a, Z, 2, depth);
    }
    if (a2 == None) return ProbeCycleDone;
    // References to the step object's fields, from which the panel's diameters are taken.
    long double& w1 = a2 == X ? s.X1 : s.Y1;
    long double& w2 = a2 == X ? s.X2 : s.Y2;
    // 4. The first pair on the origin's own axis.
    if (int res = s.Transfer(a2, AxisOf(s.P1(a2), a2 - 1))) return res;
    s.Push();
    // Down only after the move across, since the probe starts over solid material. Each leg's end
    // is pushed, so the way back rises before it crosses.
    if (int res = s.Transfer(Z, s.P1(a2).Z)) return res;
    s.Push();
    if (int res = s.Touch(a2, near * (D + sd + r))) return res;
    w1 = AxisOf(T, a2 - 1);
    s.Store(a2, a2, 1, w1);
    if (int res = s.Held(a2, AxisOf(s.P2(a2), a2 - 1))) return res;
    if (int res = s.Touch(a2, -near * (2 * D + sd + ballY))) return res;
    w2 = AxisOf(T, a2 - 1);
    s.Store(a2, a2, 2, w2);
    const long double c2 = CentreSteps::Mid(w1, w2);
    s.Store(a3, a2, 1, c2);
    s.Store(a3, a2, 2, c2);
    // With a single axis this middle is final; otherwise the result waits for the repeated pair in
    // step 6.
    if (a3 == None) {
        AxisOf(run.ResultPoint, a2 - 1) = c2;
        return ProbeCycleDone;
    }
    // 5. The second pair across it.
    const long double across = a3 == Y ? 1 : -1;  // the first touch: +Y, or -X
    long double& v1 = a3 == X ? s.X1 : s.Y1;
    long double& v2 = a3 == X ? s.X2 : s.Y2;
    if (int res = s.PointMove({{a2, c2}})) return res;
    s.Push();
    if (int res = s.Held(a3, AxisOf(s.P1(a3), a3 - 1))) return res;
    if (int res = s.Touch(a3, across * (2 * D + sd + r))) return res;
    v1 = AxisOf(T, a3 - 1);
    if (int res = s.Held(a3, AxisOf(s.P2(a3), a3 - 1))) return res;
    if (int res = s.Touch(a3, -across * (2 * D + sd + r))) return res;
    v2 = AxisOf(T, a3 - 1);
    const long double c3 = CentreSteps::Mid(v1, v2);
    AxisOf(run.ResultPoint, a3 - 1) = c3;
    s.Store(a3, a3, 1, c3);
    s.Store(a3, a3, 2, c3);
    // 6. The first pair again on the second pair's centre line.
    if (int res = s.PointMove({{a3, c3}})) return res;
    // P1 now holds the measured near wall. For origin 2, with that wall at 100, a safe distance of
    // 2 and a radius of 3, the touch starts from 105; the far wall at 140 is approached from 135.
    if (int res = s.Held(a2, AxisOf(s.P1(a2), a2 - 1) - near * (sd + r))) return res;
    if (int res = s.Touch(a2, near * (D + sd + r))) return res;
    w1 = AxisOf(T, a2 - 1);
    if (int res = s.Held(a2, AxisOf(s.P2(a2), a2 - 1) + near * (sd + r))) return res;
    if (int res = s.Touch(a2, -near * (D + sd + ballY))) return res;
    w2 = AxisOf(T, a2 - 1);
    AxisOf(run.ResultPoint, a2 - 1) = CentreSteps::Mid(w1, w2);
    return ProbeCycleDone;
}

int Steps(CentreSteps& s, int origin) { return origin == 1 ? Centre(s) : Side(s, origin); }

}  // namespace

void PlanHoleCycle() {
    TRProbingSet& b = Set();
    const int origin = b.Origin;
    // An origin outside 1 to 5 leaves all three at None, and BeginCentrePlan then returns false.
    int a1 = None, a2 = None, a3 = None;
    if (origin == 1) {
        a1 = b.MeaX ? X : Y;
        a2 = a1 == X && b.MeaY ? Y : None;
        a3 = b.MeaZ ? Z : None;
    } else if (origin == 2 || origin == 4) {
        a1 = Z, a2 = b.MeaX ? X : None, a3 = b.MeaY ? Y : None;
    } else if (origin == 3 || origin == 5) {
        a1 = Z, a2 = b.MeaY ? Y : None, a3 = b.MeaX ? X : None;
    }
    CentrePlan plan;
    if (!BeginCentrePlan(b, a1, a2, a3, plan)) return;
    // The names refer to the plan's members; p1 and p2 are pointers indexed by axis 1 to 3, so
    // writing through them changes the block itself.
    const auto& [S, D, dia, r, p1, p2] = plan;
    p1[a1] = S;
    if (origin == 1) {
        // With Y leading, the start point is enough: Centre stores both Y walls before it reads
        // them.
        if (a1 != X) return;
        SetXYZ(p1[X], S.X, S.Y, S.Z);
        SetXYZ(p2[X], S.X, S.Y, S.Z);
        if (a2 == Y) {
            SetXYZ(p1[Y], S.X, S.Y, S.Z);
            SetXYZ(p2[Y], S.X, S.Y, S.Z);
        }
        if (a3 == Z) SetXYZ(p1[Z], -kSupplied, -kSupplied, -kSupplied), SetXYZ(p2[Z], -kSupplied, -kSupplied, -kSupplied);
        return;
    }
    if (a2 != None) {
        // The near wall is taken to be at the start position. With Dist 5, radius 3 and diameter
        // 40, origin 2 started at X 100 plans 108 and 132; origin 4 mirrors this to 92 and 68.
        const long double inner = D + r, outer = dia - D - r;
        switch (origin) {
            case 2: SetXYZ(p1[a2], S.X + inner, S.Y, kSupplied), SetXYZ(p2[a2], S.X + outer, S.Y, kSupplied); break;
            case 3: SetXYZ(p1[a2], S.X, S.Y + inner, kSupplied), SetXYZ(p2[a2], S.X, S.Y + outer, kSupplied); break;
            case 4: SetXYZ(p1[a2], S.X - inner, S.Y, kSupplied), SetXYZ(p2[a2], S.X + D - dia + r, S.Y, kSupplied); break;
            default: SetXYZ(p1[a2], S.X, S.Y - inner, kSupplied), SetXYZ(p2[a2], S.X, S.Y + D - dia + r, kSupplied); break;
        }
    }
    if (a3 != None) {
        // The cross pair assumes the start is roughly in line with the centre on this axis: the
        // same numbers give points 12 mm to either side of it.
        if (a3 == Y) {
            SetXYZ(p1[Y], kSupplied, S.Y + dia / 2 - D - r, kSupplied);
            SetXYZ(p2[Y], kSupplied, S.Y - dia / 2 + D + r, kSupplied);
        } else {
            SetXYZ(p1[X], S.X - dia / 2 + D + r, kSupplied, kSupplied);
            SetXYZ(p2[X], S.X + dia / 2 - D - r, kSupplied, kSupplied);
        }
    }
}

// From beside the hole the own axis must be measured, because its middle places the cross pair:
// origin 2 with only Y selected is refused.
bool HoleCycleRunnable() {
    const TRProbingSet& b = Set();
    if (b.Origin < 1 || b.Origin > 5) return false;
    if (b.Origin == 1) return true;
    return OwnAxis(b.Origin) == X ? b.MeaX != 0 : b.MeaY != 0;
}

int ProbeHoleCycle() {
    const TRProbingSet& b = Set();
    // Read from the plan. A Z start searches down by Dist; a start inside the hole searches toward
    // minus by Dia + Dist, 45 mm for 40 and 5.
    const int a1 = ProbeRun.ProbeAxes[0];
    return RunCentreCycle({.type = kType,
                           .hole = true,
                           .runnable = HoleCycleRunnable(),
                           .noAxis = Y,
                           .firstLength = -(a1 == Z ? b.Dist : b.Dia + b.Dist),
                           .steps = Steps});
}

}  // namespace tolvex
