#include "machine/executor/CornerSpeed.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>

#include "base/TextHelpers.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "job/geometry/ArcDirection.h"
#include "job/geometry/Geometry4.h"
#include "job/program/GcodeWords.h"
#include "machine/executor/ArcMove.h"
#include "machine/executor/ArcSegments.h"
#include "machine/Kinematics.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/executor/LineWords.h"
#include "machine/Positions.h"
#include "machine/ProgramState.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kNoJump = 0.01;  // unit-vector change below which an axis needs no slowing

// Asked at every chord of every arc, and the cosine of an angle past a
// quarter turn is a long reduction of its argument: it is taken again only
// when the limit angle has changed.
long double Threshold() {
    static long double angle = std::numeric_limits<long double>::quiet_NaN();
    static long double cosine = 0;
    if (!(Glob.MezniUhel[0] == angle)) {
        angle = Glob.MezniUhel[0];
        cosine = std::cos((180 - angle) * kPi / 180);
    }
    return cosine;
}

long double Step(int64_t to, int64_t from) { return static_cast<long double>(to - from); }

// Speed mode 0: the largest speed at which no axis's speed jumps at the corner
// by more than its start-stop speed.
long double AxisJumpSpeed(const AxisSteps4& next, const AxisSteps4& dest, const AxisSteps4& cur, bool& none) {
    long double s1 = 0, s2 = 0;
    const long double l1 = LongestAxisDelta(dest, next, Glob.StepsPerMmIp1, s1);
    const long double l2 = LongestAxisDelta(cur, dest, Glob.StepsPerMmIp1, s2);
    none = l1 == 0 || l2 == 0;
    if (none) return 0;
    const long double u[4] = {Step(next.X, dest.X) / l1, Step(next.Y, dest.Y) / l1, Step(next.Z, dest.Z) / l1,
                              Step(next.A, dest.A) / l1};
    const long double v[4] = {Step(dest.X, cur.X) / l2, Step(dest.Y, cur.Y) / l2, Step(dest.Z, cur.Z) / l2,
                              Step(dest.A, cur.A) / l2};
    long double best = Glob.MaxSpeedValue;
    for (int i = 0; i < 4; ++i) {
        const long double d = std::fabs(u[i] - v[i]);
        if (d <= kNoJump) continue;
        const long double limit =
            static_cast<long double>(RoundHalfEven(Glob.StartStop[0][static_cast<size_t>(i)] * Glob.StepsPerMmIp1[static_cast<size_t>(i)])) / d;
        best = std::min(best, limit);
    }
    return static_cast<long double>(RoundHalfEven(best));
}

// Speed mode 1: the speed on a circle through the corner whose chord error is OSin.
long double RadiusSpeed(const AxisSteps4& next, const AxisSteps4& dest, const AxisSteps4& cur) {
    if (CornerCosine(next, dest, cur) > Threshold()) return 0;
    const auto& k = Glob.StepsPerMmIp1;
    const long double dx = Step(next.X, dest.X) / k[0], dy = Step(next.Y, dest.Y) / k[1],
                      dz = Step(next.Z, dest.Z) / k[2];
    const long double l2 = dx * dx + dy * dy + dz * dz;
    const long double os = Glob.OSin;
    // Without a tolerance the corner needs no slowing for the circle.
    const long double r = os > 0 ? l2 / (8 * os) + os / 2 : 1e12L;
    return MoveSpeedIp1(cur, dest, false, r * Glob.VmaxR1[0]);
}

}  // namespace

char CornerLetter(const AxisSteps4& a, const AxisSteps4& b, const AxisSteps4& c) {
    if (b == c || b == a) return 'L';
    return CornerCosine(a, b, c) < Threshold() ? 'C' : 'L';
}

void SetCornerSpeed() {
    AxisSteps4 dest = DestSteps, cur = CurSteps;
    // The extruder's A follows the path: it is no axis of the corner.
    if (AxisATypeInUse() == AxisAExtruder) dest.A = cur.A = 0;
    long double b = 0;
    if (Glob.SpeedMode == 0) {
        bool none = false;
        b = AxisJumpSpeed(NextSteps, dest, cur, none);
        if (none) return;
    } else if (Glob.SpeedMode == 1) {
        b = RadiusSpeed(NextSteps, dest, cur);
    }
    b = std::clamp<long double>(b, Glob.MinSpeedValue, Glob.MaxSpeedValue);
    const int32_t value = static_cast<int32_t>(b);
    const long double band = Glob.VelMaxChange / 100;
    const long double q = value != 0 ? static_cast<long double>(LastBValue) / value : (LastBValue != 0 ? 2 + band : 1);
    if (q <= 1 + band && q >= 1 - band) return;
    LastBValue = value;
    SendIp1("B" + std::to_string(value));
}

bool FindNextMove(NcLine from, const AxisPos4& base, AxisSteps4& next) {
    const int tool = CorrectedTool();
    std::string raw, text;
    for (NcLine line = from; line; line = line.Next()) {
        raw.assign(line.Text());
        UpperCaseStr(raw, text);
        const std::string_view cmd = CommandPart(text);
        if (HasWord(cmd, "G1")) {
            AxisPos4 p = base;
            if (ParsePointLine(cmd, tool, p)) {
                next = LocalMmToStepsIp1(p);
                return true;
            }
            continue;
        }
        const bool g2 = HasWord(cmd, "G2");
        if (g2 || HasWord(cmd, "G3")) {
            AxisPos4 end = base, centre = base;
            if (!ReadArcWords(cmd, tool, end, centre)) continue;
            AxisPos4 first;
            ArcSegments(base, centre, end, first, ArcTurnsClockwise(g2, ActivePlane));
            next = LocalMmToStepsIp1(first);
            return true;
        }
    }
    return false;
}

}  // namespace tolvex
