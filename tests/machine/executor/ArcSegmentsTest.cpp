#include "machine/executor/ArcSegments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "config/Glob.h"
#include "job/geometry/ArcDirection.h"
#include "job/geometry/Geometry4.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

struct ArcCase {
    const char* name;
    uint8_t plane;
    AxisPos4 start, centre, end;
    bool clockwise;
    long double sweep;  // expected signed sweep, radians
};

// In-plane coordinates of a point for the case's plane.
void InPlane(uint8_t plane, const AxisPos4& p, long double& u, long double& v) {
    if (plane == 2) { u = p.X; v = p.Z; }
    else if (plane == 3) { u = p.Y; v = p.Z; }
    else { u = p.X; v = p.Y; }
}

class ArcSegmentsTest : public ::testing::Test {
protected:
    void SetUp() override { Glob.OSout = 0.01L; }
    void TearDown() override { ActivePlane = 1; Glob.OSout = 0; }
};

// Walks the whole arc segment by segment as the executor does: every point
// lies on the circle, every chord stays within the tolerance, the segments
// turn the expected way and the walk ends exactly on the end point.
TEST_F(ArcSegmentsTest, WalkReachesEndWithChordsWithinTolerance) {
    const ArcCase cases[] = {
        {"quarter cw XY", 1, {10, 0, -3, 7}, {0, 0, 0, 0}, {0, -10, 0, 0}, true, -kPi / 2},
        {"quarter ccw XY", 1, {10, 0, -3, 7}, {0, 0, 0, 0}, {0, 10, 0, 0}, false, kPi / 2},
        {"three quarters cw XY", 1, {10, 0, 0, 0}, {0, 0, 0, 0}, {0, 10, 0, 0}, true, -3 * kPi / 2},
        {"full cw XY", 1, {15, 5, 1, 0}, {5, 5, 0, 0}, {15, 5, 1, 0}, true, -2 * kPi},
        {"full ccw XY", 1, {15, 5, 1, 0}, {5, 5, 0, 0}, {15, 5, 1, 0}, false, 2 * kPi},
        {"quarter ccw XZ", 2, {20, 4, 0, 0}, {0, 0, 0, 0}, {0, 4, 20, 0}, false, kPi / 2},
        {"full cw YZ", 3, {9, 0, 5, 0}, {0, 0, 0, 0}, {9, 0, 5, 0}, true, -2 * kPi},
        // G2 in XZ: counter-clockwise in (X, Z), as the reader finds its centres.
        {"G2 quarter in XZ", 2, {20, 4, 0, 0}, {0, 0, 0, 0}, {0, 4, 20, 0}, ArcTurnsClockwise(true, 2), kPi / 2},
        // An end a hair beside the start: a tiny arc, not a full turn.
        {"nearly flat cw XY", 1, {0, 0, 0, 0}, {0.0025L, -9999.9999996875L, 0, 0}, {0.005L, 0, 0, 0}, true, -5e-7L},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        ActivePlane = c.plane;
        long double cu = 0, cv = 0, su = 0, sv = 0;
        AxisPos4 centre = c.centre;
        InPlane(c.plane, centre, cu, cv);
        InPlane(c.plane, c.start, su, sv);
        const long double r = std::hypot(su - cu, sv - cv);
        const long double chordMax = 2 * std::sqrt(2 * r * Glob.OSout - Glob.OSout * Glob.OSout);

        AxisPos4 at = c.start;
        long double turned = 0;
        int segments = 0;
        while (segments < 10000) {
            AxisPos4 next;
            ArcSegments(at, c.centre, c.end, next, c.clockwise);
            ++segments;
            long double au = 0, av = 0, nu = 0, nv = 0;
            InPlane(c.plane, at, au, av);
            InPlane(c.plane, next, nu, nv);
            EXPECT_NEAR(static_cast<double>(std::hypot(nu - cu, nv - cv)), static_cast<double>(r), 1e-9);
            const long double chord = std::hypot(nu - au, nv - av);
            EXPECT_LE(chord, chordMax + 1e-12L);
            const long double cross = (au - cu) * (nv - cv) - (av - cv) * (nu - cu);
            EXPECT_EQ(cross < 0, c.clockwise);
            turned += 2 * std::asin(std::min<long double>(1, chord / (2 * r)));
            // The coordinate outside the plane and A stay those of the start.
            const long double outside = c.plane == 2 ? next.Y : c.plane == 3 ? next.X : next.Z;
            const long double outsideStart = c.plane == 2 ? c.start.Y : c.plane == 3 ? c.start.X : c.start.Z;
            EXPECT_EQ(outside, outsideStart);
            EXPECT_EQ(next.A, c.start.A);
            at = next;
            long double eu = 0, ev = 0;
            InPlane(c.plane, c.end, eu, ev);
            if (std::hypot(nu - eu, nv - ev) < 1e-9L) break;
        }
        long double eu = 0, ev = 0, fu = 0, fv = 0;
        InPlane(c.plane, c.end, eu, ev);
        InPlane(c.plane, at, fu, fv);
        EXPECT_NEAR(static_cast<double>(fu), static_cast<double>(eu), 1e-9);
        EXPECT_NEAR(static_cast<double>(fv), static_cast<double>(ev), 1e-9);
        EXPECT_NEAR(static_cast<double>(turned), std::fabs(static_cast<double>(c.sweep)), 1e-6);
        // No more segments than the tolerance needs, plus the one rounding adds.
        const long double step = 2 * std::acos((r - Glob.OSout) / r);
        EXPECT_LE(segments, static_cast<int>(std::fabs(c.sweep) / step) + 2);
    }
}

// The first segment of a full circle is a whole turn cut into n equal parts.
TEST_F(ArcSegmentsTest, FullCircleFirstSegmentIsAnEqualShareOfATurn) {
    ActivePlane = 1;
    const long double r = 10;
    const long double x = (r - Glob.OSout) / r;
    const long double step = 2 * std::atan(std::sqrt(1 - x * x) / x);
    const long double n = std::trunc(2 * kPi / step) + 1;
    for (bool cw : {true, false}) {
        SCOPED_TRACE(cw ? "clockwise" : "counter-clockwise");
        AxisPos4 next;
        ArcSegments({r, 0, 0, 0}, {0, 0, 0, 0}, {r, 0, 0, 0}, next, cw);
        const long double a = (cw ? -1 : 1) * 2 * kPi / n;
        EXPECT_NEAR(static_cast<double>(next.X), static_cast<double>(r * std::cos(a)), 1e-12);
        EXPECT_NEAR(static_cast<double>(next.Y), static_cast<double>(r * std::sin(a)), 1e-12);
    }
}

// A radius not above the tolerance gives one segment: the end itself.
TEST_F(ArcSegmentsTest, SingleSegmentCases) {
    ActivePlane = 1;
    struct { const char* name; long double tol, r; } cases[] = {
        {"radius equals tolerance", 0.5L, 0.5L},
        {"radius below tolerance", 1.0L, 0.5L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Glob.OSout = c.tol;
        AxisPos4 next;
        ArcSegments({c.r, 0, 0, 0}, {0, 0, 0, 0}, {0, c.r, 0, 0}, next, false);
        EXPECT_NEAR(static_cast<double>(next.X), 0.0, 1e-12);
        EXPECT_NEAR(static_cast<double>(next.Y), static_cast<double>(c.r), 1e-12);
    }
}

// A tolerance of zero, or one below a motor step, is held to one motor step
// of the coarsest linear axis: the arc still leaves as chords on the circle,
// never as one straight segment to its end.
TEST_F(ArcSegmentsTest, ToleranceBelowAMotorStepIsHeldToTheStep) {
    ActivePlane = 1;
    const auto saved = Glob.StepsPerMmIp1;
    Glob.StepsPerMmIp1 = {100, 100, 200, 10};
    const long double r = 5;
    const ArcChords atStep = [&] {
        Glob.OSout = 0.01L;
        return CutArc({r, 0, 0, 0}, {0, 0, 0, 0}, {0, r, 0, 0}, false);
    }();
    for (long double tol : {0.0L, 0.001L, -1.0L}) {
        SCOPED_TRACE(static_cast<double>(tol));
        Glob.OSout = tol;
        const ArcChords arc = CutArc({r, 0, 0, 0}, {0, 0, 0, 0}, {0, r, 0, 0}, false);
        EXPECT_EQ(arc.count, atStep.count);
        EXPECT_GT(arc.count, 1);
        AxisPos4 next;
        ArcSegments({r, 0, 0, 0}, {0, 0, 0, 0}, {0, r, 0, 0}, next, false);
        EXPECT_NEAR(static_cast<double>(std::hypot(next.X, next.Y)), static_cast<double>(r), 1e-9) << "on the circle";
        EXPECT_GT(next.X, 4.9L) << "a short chord, not the end";
    }
    Glob.StepsPerMmIp1 = saved;
}

// Outside the three planes there is no circle: the one segment is the end itself.
TEST_F(ArcSegmentsTest, UnknownPlaneGoesStraightToTheEnd) {
    ActivePlane = 0;
    AxisPos4 next;
    ArcSegments({10, 0, 1, 2}, {0, 0, 0, 0}, {0, 10, 3, 4}, next, false);
    EXPECT_EQ(next.X, 0);
    EXPECT_EQ(next.Y, 10);
    EXPECT_EQ(next.Z, 3);
    EXPECT_EQ(next.A, 4);
}

}  // namespace
}  // namespace tolvex
