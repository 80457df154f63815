/*
 * Converts axis positions between millimetres and steps for three interpolators and works out the
 * speed value V of a move. A feed becomes the duration of the move, the duration is stretched
 * until no axis passes its own maximum, and V is the longest axis's steps divided by it. Ip2 and
 * Ip3 share the plain route through AuxMoveSpeed. Ip1 adds skew terms, a cap for diagonal rapids,
 * the path length of a turning A axis and bounds under the feed override. Settings are read from
 * Glob at each call.
 */
#include "machine/Kinematics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "base/AppState.h"
#include "base/Numbers.h"
#include "config/AxisAType.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// Plain scaling without skew terms, for Ip2 and Ip3; each axis is rounded to a whole step on its
// own.
AxisSteps4 Scaled(const AxisPos4& mm, const StepsPerMm4& k) {
    return {RoundHalfEven(mm.X * k[0]), RoundHalfEven(mm.Y * k[1]), RoundHalfEven(mm.Z * k[2]),
            RoundHalfEven(mm.A * k[3])};
}

AxisPos4 Divided(const AxisSteps4& s, const StepsPerMm4& k) {
    return {s.X / k[0], s.Y / k[1], s.Z / k[2], s.A / k[3]};
}

std::array<long double, 4> AbsDelta(const AxisSteps4& from, const AxisSteps4& to) {
    return {std::fabs(static_cast<long double>(to.X - from.X)), std::fabs(static_cast<long double>(to.Y - from.Y)),
            std::fabs(static_cast<long double>(to.Z - from.Z)), std::fabs(static_cast<long double>(to.A - from.A))};
}

// Only ever lengthens the duration, so one pass is enough: stretching it for one axis slows the
// others too. An axis with 8000 steps in 2 s runs at 4000 per second; with a maximum of 3000 the
// duration becomes 2.67 s.
void LimitByAxisMax(const AxisSteps4& from, const AxisSteps4& to, const AxisSteps4& maxPerSecond,
                    long double& duration) {
    const auto d = AbsDelta(from, to);
    const long double max[4] = {static_cast<long double>(maxPerSecond.X), static_cast<long double>(maxPerSecond.Y),
                                static_cast<long double>(maxPerSecond.Z), static_cast<long double>(maxPerSecond.A)};
    for (int i = 0; i < 4; ++i)
        if (d[i] / duration > max[i]) duration = d[i] / max[i];
}

AxisPos4 AsPos(const std::array<long double, 4>& v) { return {v[0], v[1], v[2], v[3]}; }

bool IsNullMove(const AxisSteps4& from, const AxisSteps4& to) {
    return from.X == to.X && from.Y == to.Y && from.Z == to.Z && from.A == to.A;
}

int32_t AuxMoveSpeed(const AxisSteps4& from, const AxisSteps4& to, long double feed, long double minFeed,
                     const StepsPerMm4& stepsPerMm,
                     void (*limit)(const AxisSteps4&, const AxisSteps4&, long double&)) {
    if (feed < minFeed) feed = minFeed;
    // A null move must leave here: its step count of 0 would end in 0 / 0 below.
    if (IsNullMove(from, to)) return 1000;
    long double scale = 0;
    const long double n = LongestAxisDelta(from, to, stepsPerMm, scale);
    // With feed 10 and 400 steps per mm on the longest axis v is 4000, so 8000 steps take t = 2.
    // If the limit leaves t alone, 8000 / 2 gives 4000 back.
    const long double v = static_cast<long double>(RoundHalfEven(feed * scale));
    long double t = n / v;
    limit(from, to, t);
    return static_cast<int32_t>(RoundHalfEven(n / t));
}

}  // namespace

int64_t RoundHalfEven(long double value) {
    // rint rounds as nearbyint does (half to even in the default mode) but
    // leaves the inexact flag raised instead of saving and restoring the
    // whole floating-point environment, which cost more than the rest of a
    // block's conversion; nothing here reads the flags.
    const long double r = std::rint(value);
    // Written as a negated range test so that NaN, which fails both comparisons, gives 0 as well.
    // The bounds lie just inside the int64_t range, beyond which llrint has no defined result.
    if (!(r >= -9.2e18L && r <= 9.2e18L)) return 0;
    // r is whole: llrint converts it as it stands, where a cast would switch
    // the FPU's rounding mode to truncation and back.
    return static_cast<int64_t>(std::llrint(r));
}

AxisSteps4 MmToStepsIp1(const AxisPos4& mm) {
    const StepsPerMm4& k = Glob.StepsPerMmIp1;
    // Both skew terms take the uncorrected other axis.
    return {RoundHalfEven((Glob.KompenzaceZkoseniXY * mm.Y / 1000 + mm.X) * k[0]),
            RoundHalfEven((Glob.KompenzaceZkoseniYX * mm.X / 1000 + mm.Y) * k[1]), RoundHalfEven(mm.Z * k[2]),
            RoundHalfEven(mm.A * k[3])};
}

AxisSteps4 MmToStepsIp2(const AxisPos4& mm) { return Scaled(mm, Glob.StepsPerMmIp2); }
AxisSteps4 MmToStepsIp3(const AxisPos4& mm) { return Scaled(mm, Glob.StepsPerMmIp3); }

AxisPos4 StepsToMmIp1(const AxisSteps4& s) {
    const StepsPerMm4& k = Glob.StepsPerMmIp1;
    AxisPos4 p;
    // X is corrected with this uncorrected y, and Y then with the X just corrected, so the order
    // of these lines matters.
    const long double y = s.Y / k[1];
    p.X = s.X / k[0] - Glob.KompenzaceZkoseniXY * y / 1000;
    p.Y = y - Glob.KompenzaceZkoseniYX * p.X / 1000;
    p.Z = s.Z / k[2];
    p.A = s.A / k[3];
    return p;
}

AxisPos4 StepsToMmIp2(const AxisSteps4& s) { return Divided(s, Glob.StepsPerMmIp2); }
AxisPos4 StepsToMmIp3(const AxisSteps4& s) { return Divided(s, Glob.StepsPerMmIp3); }

// The local position is made global first, because the skew terms and the scaling apply to global
// coordinates.
AxisSteps4 LocalMmToStepsIp1(const AxisPos4& local) { return MmToStepsIp1(LocToGlob(local)); }

bool ClampFeed(long double& feed) {
    const TGlob& g = Glob;
    bool changed = false;
    long double top = g.AxisMaxSpeedIp1[0];
    // The top is the maximum of the fastest axis; slower axes are held back later, move by move,
    // in LimitByAxisMax.
    for (long double v : g.AxisMaxSpeedIp1) top = std::max(top, v);
    if (feed > top) feed = top, changed = true;
    if (feed < g.MinFeedIp1) feed = g.MinFeedIp1, changed = true;
    // The feed must fit the axis with the most steps per mm. With MaxSpeedValue 20000 and 400
    // steps per mm a feed of 100 would need 40000, so it drops to 50.
    for (long double k : g.StepsPerMmIp1)
        if (feed * k > g.MaxSpeedValue) feed = g.MaxSpeedValue / k, changed = true;
    // This bound is applied last, so it wins where the limits contradict each other.
    if (feed * g.SpeedScaleIp1 < g.MinSpeedValue) feed = g.MinSpeedValue / g.SpeedScaleIp1, changed = true;
    return changed;
}

int32_t LongestAxisDelta(const AxisSteps4& from, const AxisSteps4& to, const StepsPerMm4& stepsPerMm,
                         long double& scale) {
    const int64_t d[4] = {std::llabs(to.X - from.X), std::llabs(to.Y - from.Y), std::llabs(to.Z - from.Z),
                          std::llabs(to.A - from.A)};
    int best = 0;
    // The strict comparison leaves a tie with the lower axis, whose scale is then the one handed
    // back.
    for (int i = 1; i < 4; ++i)
        if (d[i] > d[best]) best = i;
    scale = stepsPerMm[best];
    // A delta up to 2147483647 comes back unchanged; from a larger one only the low 32 bits are
    // kept.
    return static_cast<int32_t>(static_cast<uint32_t>(d[best]));
}

void LimitSpeedByAxisMaxIp1(const AxisSteps4& from, const AxisSteps4& to, long double& duration) {
    LimitByAxisMax(from, to, MmToStepsIp1(AsPos(Glob.AxisMaxSpeedIp1)), duration);
}
void LimitSpeedByAxisMaxIp2(const AxisSteps4& from, const AxisSteps4& to, long double& duration) {
    LimitByAxisMax(from, to, MmToStepsIp2(AsPos(Glob.AxisMaxSpeedIp2)), duration);
}
void LimitSpeedByAxisMaxIp3(const AxisSteps4& from, const AxisSteps4& to, long double& duration) {
    LimitByAxisMax(from, to, MmToStepsIp3(AsPos(Glob.AxisMaxSpeedIp3)), duration);
}

// The result is a speed value like that of MoveSpeedIp1, not a length: the length of the tool's
// path over the workpiece only sets the duration. The feed thus holds along that path even when
// the turn of A makes up most of it.
int32_t RotaryMoveLength(const AxisSteps4& from, const AxisSteps4& to, long double feed) {
    const AxisPos4 a = GlobToLoc(StepsToMmIp1(from));
    const AxisPos4 b = GlobToLoc(StepsToMmIp1(to));
    const long double dX = b.X - a.X, dY = b.Y - a.Y, dZ = b.Z - a.Z, dA = b.A - a.A;
    // Split the YZ move into its parts along and across the radius of the
    // target point; the turn of A adds to the part across.
    const long double c = std::sqrt(dY * dY + dZ * dZ);
    const long double a1 = std::atan2(b.Y, b.Z);
    const long double a2 = std::atan2(-dY, -dZ);
    const long double radial = std::cos(a1 - a2) * c;
    long double tangential = std::sin(a1 - a2) * c;
    const long double r = std::sqrt(b.Y * b.Y + b.Z * b.Z);
    // The turn of A is an arc at the target's radius: 90 degrees at r = 10 adds 90 / 360 * 2 * pi
    // * 10, about 15.7 mm.
    tangential += dA / 360 * 2 * kPi * r;
    const long double length = std::sqrt(tangential * tangential + radial * radial + dX * dX);
    // With the target on the axis of rotation a pure turn has length 0 and so t = 0. The speed per
    // axis is then infinite, and the limit below sets the duration from the axis maximum.
    long double t = length / feed;
    long double scale = 0;
    const long double n = LongestAxisDelta(from, to, Glob.StepsPerMmIp1, scale);
    LimitSpeedByAxisMaxIp1(from, to, t);
    return static_cast<int32_t>(RoundHalfEven(n / t));
}

int32_t MoveSpeedIp1(const AxisSteps4& from, const AxisSteps4& to, bool rapid, long double feed) {
    const TGlob& g = Glob;
    if (feed < g.MinFeedIp1) feed = g.MinFeedIp1;
    const auto d = AbsDelta(from, to);
    const bool xyzStill = d[0] == 0 && d[1] == 0 && d[2] == 0;
    // A moving together with X, Y or Z counts only when it is an axis of its own.
    const long double dA = xyzStill || AxisATypeInUse() == AxisAOwn ? d[3] : 0;
    // Nothing moves, so there is no duration to divide by below.
    if (xyzStill && dA == 0) return 1000;

    long double v = 0;
    if (LoadedJob.JobWithoutRotaryFeed || rapid || AxisATypeInUse() != AxisAOwn) {
        long double scale = 0;
        const long double n = LongestAxisDelta(from, to, g.StepsPerMmIp1, scale);
        v = static_cast<long double>(RoundHalfEven(feed * scale));
        // The cap is for moves in X and Y with Z still; a move along a single axis already has V
        // equal to its path speed.
        if (rapid && d[2] == 0 && d[0] > 0 && d[1] > 0) {
            // The longest axis alone sets V; on a diagonal the path would run
            // faster than the configured rapid speed.
            const long double angle = std::atan(std::min(d[0], d[1]) / std::max(d[0], d[1]));
            // For deltas of 4 and 3 the angle is 36.9 degrees and its cosine 0.8. The longest axis
            // may then run at 0.8 of the rapid speed, which gives the full rapid speed along the
            // path when X and Y have the same scale.
            const long double cap =
                static_cast<long double>(RoundHalfEven(std::cos(angle) * g.DefaultRychloposuv * scale));
            v = std::min(v, cap);
        }
        long double t = n / v;
        LimitSpeedByAxisMaxIp1(from, to, t);
        v = static_cast<long double>(RoundHalfEven(n / t));
    } else {
        v = RotaryMoveLength(from, to, feed);
    }

    // A rapid of A alone replaces the V found above with the A axis's own maximum, whatever feed
    // was passed in.
    if (rapid && xyzStill)
        v = static_cast<long double>(TruncFloat(g.AxisMaxSpeedIp1[3] * g.StepsPerMmIp1[3]));

    // An override of 0 stops the feed whatever V is; there is nothing to bound.
    if (!rapid && FeedOverride > 0) {
        // The unit multiplies V by the override: keep the product inside its limits.
        if (v * FeedOverride < g.MinSpeedValue)
            v = static_cast<long double>(TruncFloat(g.MinSpeedValue / FeedOverride));
        // Checked after the lower bound, so the maximum has the last word. With a maximum of 10000
        // and an override of 1.5, V becomes 6666, and the product 9999 stays inside.
        if (v * FeedOverride > g.MaxSpeedValue)
            v = static_cast<long double>(TruncFloat(g.MaxSpeedValue / FeedOverride));
    }
    // The clamp is done before the cast, because converting a floating value outside the int32_t
    // range is undefined.
    return static_cast<int32_t>(std::clamp<long double>(v, INT32_MIN, INT32_MAX));
}

int32_t MoveSpeedIp2(const AxisSteps4& from, const AxisSteps4& to, long double feed) {
    return AuxMoveSpeed(from, to, feed, Glob.MinFeedIp2, Glob.StepsPerMmIp2, LimitSpeedByAxisMaxIp2);
}
int32_t MoveSpeedIp3(const AxisSteps4& from, const AxisSteps4& to, long double feed) {
    return AuxMoveSpeed(from, to, feed, Glob.MinFeedIp3, Glob.StepsPerMmIp3, LimitSpeedByAxisMaxIp3);
}

}  // namespace tolvex
