/*
 * Finds the centre of a raised boss by touching opposite walls and halving the distance, and can
 * touch its top. PlanBossCycle must come first: it orders the axes and works out points from the
 * current position, with kSupplied for coordinates that only a touch can give. ProbeBossCycle then
 * hands the length of the first touch and Steps to RunCentreCycle, which makes that touch and goes
 * on with FromAbove or FromBeside. Both write measured centres into the planned points as they go,
 * so later legs depend on the order of the earlier ones.
 */
#include "probe/ProbeBossCycle.h"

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

constexpr int kType = 4;

TRProbingSet& Set() { return Glob.Probing[kType]; }

long double On(const AxisPos4& p, int axis) { return AxisOf(p, axis - 1); }

// Origin 1: every leg by the transfer mode, the sides touched from above.
int FromAbove(CentreSteps& s) {
    const TRProbingSet& b = Set();
    const int a2 = ProbeRun.ProbeAxes[1], a3 = ProbeRun.ProbeAxes[2];
    const long double H = b.Depth, Ht = b.Height, half = b.Dia / 2;
    TProbeRunState& run = ProbeRun;
    const AxisPos4& T = run.TouchPoint;
    run.ResultPoint.Z = T.Z;
    // The top was touched before the steps began. With it at 50 and Depth 5 the walls are touched
    // at 45, which replaces the placeholder Z of the points.
    const long double side = T.Z - H;
    s.Store(X, Z, 1, side);
    s.Store(X, Z, 2, side);
    s.Store(Y, Z, 1, side);
    // The X walls on the line at `y`.
    const auto xPair = [&](long double y) -> int {
        if (int r = s.TransferXY(s.P1(X).X, y)) return r;
        if (int r = s.Transfer(Z, s.P2(X).Z)) return r;
        if (int r = s.Touch(X, half)) return r;
        s.X1 = T.X;
        // From Depth below the top to Height above it: with 5 and 10 the probe rises 15 before it
        // crosses the boss.
        if (int r = s.TransferBy(Z, H + Ht)) return r;
        if (int r = s.TransferXY(s.P2(X).X, y)) return r;
        if (int r = s.Transfer(Z, s.P2(X).Z)) return r;
        if (int r = s.Touch(X, -half)) return r;
        s.X2 = T.X;
        run.ResultPoint.X = CentreSteps::Mid(s.X1, s.X2);
        // The Y walls are then approached on the measured X centre instead of the starting X.
        s.Store(Y, X, 1, run.ResultPoint.X);
        return s.TransferBy(Z, H + Ht);
    };
    if (a2 == X)
        if (int r = xPair(s.P1(X).Y)) return r;
    if (a3 == Y) {
        if (int r = s.Transfer(X, s.P1(Y).X)) return r;
        if (int r = s.Transfer(Y, s.P1(Y).Y)) return r;
        if (int r = s.Transfer(Z, s.P1(Y).Z)) return r;
        if (int r = s.Touch(Y, half)) return r;
        s.Y1 = T.Y;
        if (int r = s.TransferBy(Z, H + Ht)) return r;
        if (int r = s.Transfer(Y, s.P2(Y).Y)) return r;
        // P2(Y) gets no Z from Store, so both Y touches take theirs from P1(Y); PointMove would
        // refuse the placeholder.
        if (int r = s.Transfer(Z, s.P1(Y).Z)) return r;
        if (int r = s.Touch(Y, -half)) return r;
        s.Y2 = T.Y;
        run.ResultPoint.Y = CentreSteps::Mid(s.Y1, s.Y2);
        s.Store(Y, Y, 1, run.ResultPoint.Y);
        s.Store(Y, Y, 2, run.ResultPoint.Y);
        if (int r = s.TransferBy(Z, H + Ht)) return r;
        // The X walls again on the Y centre line.
        if (a2 == X) {
            // Off the centre line the first X pair measured a chord. On a round boss of diameter
            // 40, 5 off the middle gives about 38.7; the repeat overwrites X1 and X2, which Report
            // turns into the diameter.
            if (int r = s.Transfer(Y, s.P1(Y).Y)) return r;
            if (int r = xPair(s.P1(Y).Y)) return r;
        }
    }
    return ProbeCycleDone;
}

// Origins 2 to 5: the first axis's walls from beside the boss, the boss
// passed over or around between the touches.
int FromBeside(CentreSteps& s, int origin) {
    const TRProbingSet& b = Set();
    const int a1 = ProbeRun.ProbeAxes[0], a2 = ProbeRun.ProbeAxes[1], a3 = ProbeRun.ProbeAxes[2];
    const int q = a1 == X ? Y : X;  // the other side axis
    const bool around = b.Around != 0;
    const long double D = b.Dist, H = b.Depth, Ht = b.Height, dia = b.Dia;
    const long double r = Glob.ProbeBallDia / 2, sd = Glob.ProbeSafeDist;
    // Leaves Dist between ball and wall: Dia 40, Dist 5 and ball radius 2 give 27.
    const long double pass = D + dia / 2 + r;  // sideways off the centre line
    const long double dir = origin == 2 || origin == 3 ? 1 : -1;  // toward the boss at the start
    TProbeRunState& run = ProbeRun;
    const AxisPos4& T = run.TouchPoint;
    // References into the step object, so the last touches stored here are what Report shows.
    long double& w1 = a1 == X ? s.X1 : s.Y1;
    long double& w2 = a1 == X ? s.X2 : s.Y2;
    // A passage leg: by the mode when the first axis is X, around when it is Y.
    const auto passage = [&](int axis, long double delta) {
        return a1 == X ? s.TransferBy(axis, delta) : s.AroundBy(axis, delta);
    };

    // 3. The first pair.
    w1 = On(T, a1);
    s.Store(a1, a1, 1, w1);
    if (int res = around ? passage(q, pass) : passage(Z, H + Ht)) return res;
    if (int res = s.Transfer(a1, On(s.P2(a1), a1))) return res;
    if (int res = around ? s.TransferBy(q, -pass) : s.Transfer(Z, s.P2(a1).Z)) return res;
    if (int res = s.Touch(a1, -dir * (dia + D))) return res;
    w2 = On(T, a1);
    s.Store(a1, a1, 2, w2);
    const long double c1 = CentreSteps::Mid(w1, w2);
    AxisOf(run.ResultPoint, a1 - 1) = c1;
    // The next points move onto the measured centre. Store drops axes outside 1 to 3, so a
    // switched-off a2 or a3 needs no test.
    s.Store(a2, a1, 1, c1);
    s.Store(a2, a1, 2, c1);
    s.Store(a3, a1, 1, c1);
    // Going around, this ends at the minus side of the other axis, where its planned first point
    // lies.
    if (int res = around ? passage(q, -pass) : passage(Z, H + Ht)) return res;

    if (a2 != None) {
        // 4. The second pair, across.
        long double& v1 = q == X ? s.X1 : s.Y1;
        long double& v2 = q == X ? s.X2 : s.Y2;
        const long double aside = q == Y ? -1 : 1;  // where the probe passes between the touches
        if (int res = s.Around(a1, On(s.P1(q), a1))) return res;
        if (int res = s.Transfer(q, On(s.P1(q), q))) return res;
        if (int res = s.Transfer(Z, s.P1(q).Z)) return res;
        if (int res = s.Touch(q, dia + D)) return res;
        v1 = On(T, q);
        s.Store(q, q, 1, v1);
        if (int res = around ? s.AroundBy(a1, aside * pass) : s.AroundBy(Z, H + Ht)) return res;
        if (int res = s.Transfer(q, On(s.P2(q), q))) return res;
        if (int res = around ? s.Transfer(a1, On(s.P2(q), a1)) : s.Transfer(Z, s.P2(q).Z)) return res;
        if (int res = s.Touch(q, -(dia + D))) return res;
        v2 = On(T, q);
        s.Store(q, q, 2, v2);
        const long double c2 = CentreSteps::Mid(v1, v2);
        AxisOf(run.ResultPoint, q - 1) = c2;
        s.Store(a1, q, 1, c2);
        s.Store(a1, q, 2, c2);
        s.Store(Z, q, 1, c2);
        if (int res = around ? s.AroundBy(a1, -dir * pass) : s.AroundBy(Z, H + Ht)) return res;

        // 5. The first axis's walls again on the second pair's centre line.
        if (int res = s.Around(q, On(s.P1(a1), q))) return res;
        // P1(a1) now holds the wall position itself, so the start is set back from it: wall 100,
        // ProbeSafeDist 3 and ball radius 2 with dir 1 give 95.
        if (int res = s.PointMove({{a1, On(s.P1(a1), a1) - dir * (sd + r)}})) return res;
        if (int res = s.PointMove({{Z, s.P2(q).Z}})) return res;
        if (int res = s.Touch(a1, dir * (2 * D + sd + r))) return res;
        w1 = On(T, a1);
        if (int res = around ? s.PointMoveBy(q, -(D + dia / 2)) : s.PointMoveBy(Z, H + Ht)) return res;
        if (int res = s.PointMove({{a1, On(s.P2(a1), a1) + dir * (sd + r)}})) return res;
        if (int res = around ? s.PointMoveBy(q, D + dia / 2) : s.PointMove({{Z, s.P2(q).Z}})) return res;
        if (int res = s.Touch(a1, -dir * (2 * D + sd + r))) return res;
        w2 = On(T, a1);
        // Measured through the second pair's centre, these walls replace the first pair's values
        // and result.
        const long double c = CentreSteps::Mid(w1, w2);
        AxisOf(run.ResultPoint, a1 - 1) = c;
        s.Store(Z, a1, 1, c);
        s.Store(Z, a1, 2, c);
        if (int res = s.PointMoveBy(Z, H + Ht)) return res;
    } else if (around && a3 == Z) {
        // Around the boss at the measuring depth the way to its centre would
        // cross it: up to the travel height first.
        if (int res = s.TransferBy(Z, H + Ht)) return res;
    }

    // 6. The top.
    if (a3 == Z) {
        // Whichever of X and Y was measured has been stored in P1(Z) by now; the other keeps its
        // starting value from the plan.
        if (int res = s.PointMove({{X, s.P1(Z).X}, {Y, s.P1(Z).Y}})) return res;
        // From the travel height, about Height above the top, down past it.
        if (int res = s.Touch(Z, -(Ht + 2 * H))) return res;
        run.ResultPoint.Z = T.Z;
    }
    return ProbeCycleDone;
}

int Steps(CentreSteps& s, int origin) { return origin == 1 ? FromAbove(s) : FromBeside(s, origin); }

}  // namespace

void PlanBossCycle() {
    TRProbingSet& b = Set();
    const int origin = b.Origin;
    int a1 = None, a2 = None, a3 = None;
    if (origin == 1) {
        // The first axis is always probed: Z here for the top, and beside the boss X or Y even if
        // its MeaX or MeaY is off.
        a1 = Z, a2 = b.MeaX ? X : None, a3 = b.MeaY ? Y : None;
    } else if (origin == 2 || origin == 4) {
        a1 = X, a2 = b.MeaY ? Y : None, a3 = b.MeaZ ? Z : None;
    } else if (origin == 3 || origin == 5) {
        a1 = Y, a2 = b.MeaX ? X : None, a3 = b.MeaZ ? Z : None;
    }
    CentrePlan plan;
    if (!BeginCentrePlan(b, a1, a2, a3, plan)) return;
    const auto& [S, D, dia, r, p1, p2] = plan;
    SetXYZ(p1[a1], S.X, S.Y, S.Z);
    SetXYZ(p2[a1], S.X, S.Y, S.Z);
    const long double out = dia / 2 + D + r;
    if (a1 == X) {
        const long double sign = origin == 2 ? 1 : -1;
        // Across the boss to the far side: Dist 5, Dia 40 and ball radius 2 give 52 from the
        // start.
        p2[X].X = S.X + sign * (2 * D + dia + r);
        if (a2 == Y) {
            // The X here is only an estimate; FromBeside overwrites it with the measured centre
            // before these points are used.
            SetXYZ(p1[Y], S.X + sign * out, S.Y - out, S.Z);
            SetXYZ(p2[Y], S.X + sign * out, S.Y + out, S.Z);
        }
    } else if (a1 == Y) {
        const long double sign = origin == 3 ? 1 : -1;
        p2[Y].Y = S.Y + sign * (2 * D + dia + r);
        if (a2 == X) {
            SetXYZ(p1[X], S.X - out, S.Y + sign * (dia / 2 + r), S.Z);
            SetXYZ(p2[X], S.X + out, S.Y + sign * (dia / 2 + r), S.Z);
        }
    } else {
        if (a2 == X) {
            SetXYZ(p1[X], S.X - out, S.Y, kSupplied);
            SetXYZ(p2[X], S.X + out, S.Y, kSupplied);
        }
        if (a3 == Y) {
            SetXYZ(p1[Y], S.X, S.Y - out, kSupplied);
            SetXYZ(p2[Y], S.X, S.Y + out, kSupplied);
        }
        return;
    }
    // A coordinate to be measured is left as the placeholder, which FromBeside must fill before
    // the top is approached.
    if (a3 == Z) SetXYZ(p1[Z], b.MeaX ? kSupplied : S.X, b.MeaY ? kSupplied : S.Y, S.Z + b.Depth + Glob.ProbeSafeDist);
}

bool BossCycleRunnable() { return Set().Origin >= 1 && Set().Origin <= 5; }

int ProbeBossCycle() {
    const int origin = Set().Origin;
    // Toward the boss from beside it, or down onto its top.
    long double length = -Set().Dist;
    // Origin 4 with Dia 40 and Dist 5 gives -25, further than Dist alone, so a wall that lies
    // deeper than planned is still met.
    if (origin != 1) length = (origin == 2 || origin == 3 ? 1 : -1) * (Set().Dia / 2 + Set().Dist);
    return RunCentreCycle({.type = kType,
                           .trail = true,
                           .runnable = BossCycleRunnable(),
                           .noAxis = Z,
                           .firstLength = length,
                           .steps = Steps});
}

}  // namespace tolvex
