/*
 * Checks the distance, bounds and angle functions for line segments and arcs against values worked
 * out by hand. An arc is given by its two ends and a signed angle, positive for counterclockwise,
 * so one pair of ends can stand for different arcs. The tables run through one loop each, and the
 * row's name is attached to its failures.
 */
#include "job/geometry/SegmentGeometry.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "job/PlineSamples.h"
#include "job/geometry/Geometry4.h"

namespace tolvex {
namespace {

class SegmentGeometry : public test::InXYPlane {};

using test::P;
constexpr long double kPi = std::numbers::pi_v<long double>;

void ExpectPoint(const AxisPos4& got, long double x, long double y, const char* what = "") {
    EXPECT_NEAR(static_cast<double>(got.X), static_cast<double>(x), 1e-9) << what;
    EXPECT_NEAR(static_cast<double>(got.Y), static_cast<double>(y), 1e-9) << what;
}

TEST_F(SegmentGeometry, PointToLineMeasuresToTheLineAndTellsWhetherTheFootIsOnTheSegment) {
    struct Case {
        const char* name;
        AxisPos4 p;
        long double distance;
        long double footX;
        bool on;
    };
    // The distance goes to the endless line and the foot is not pulled back to an end: (13,4)
    // gives 4 with foot (13,0), not the 5 to B. A foot 5e-7 past B still counts as on the segment,
    // one 1e-3 before A does not.
    const std::vector<Case> cases = {
        {"above the middle", P(4, 3), 3, 4, true},
        {"below the start", P(0, -2), 2, 0, true},
        {"beyond B", P(13, 4), 4, 13, false},
        {"before A", P(-1e-3L, 1), 1, -1e-3L, false},
        {"on B within the tolerance", P(10 + 5e-7L, 0), 0, 10 + 5e-7L, true},
    };
    for (const auto& c : cases) {
        long double d = 0;
        AxisPos4 foot;
        EXPECT_EQ(PointToLine(c.p, P(0, 0), P(10, 0), d, foot), c.on) << c.name;
        EXPECT_NEAR(static_cast<double>(d), static_cast<double>(c.distance), 1e-9) << c.name;
        ExpectPoint(foot, c.footX, 0, c.name);
    }
}

TEST_F(SegmentGeometry, PointToArcMeasuresAlongTheRadius) {
    long double d = 0;
    AxisPos4 foot;
    // Upper semicircle from (1,0) to (−1,0) about the origin.
    EXPECT_TRUE(PointToArc(P(0, 3), P(1, 0), P(-1, 0), kPi, d, foot));
    EXPECT_NEAR(static_cast<double>(d), 2, 1e-12);
    ExpectPoint(foot, 0, 1);
    // Distance is taken to the full circle even where the arc is absent: 3 − 1 = 2, though the
    // arc's nearest end is about 3.16 away.
    EXPECT_FALSE(PointToArc(P(0, -3), P(1, 0), P(-1, 0), kPi, d, foot));
    EXPECT_NEAR(static_cast<double>(d), 2, 1e-12);
    // The clockwise arc between the same points is the lower half.
    EXPECT_TRUE(PointToArc(P(0, -0.5L), P(1, 0), P(-1, 0), -kPi, d, foot));
    EXPECT_NEAR(static_cast<double>(d), 0.5, 1e-12);
    // A quarter arc from (0,1) to (1,0) clockwise: the sweep passes direction 0.
    EXPECT_TRUE(PointToArc(P(2, 1e-9L), P(0, 1), P(1, 0), -kPi / 2, d, foot));
    // This point lies about 5e-10 rad past the arc's end, a direction that reads as almost a full
    // turn when counted from 0 to 2π.
    EXPECT_TRUE(PointToArc(P(2, -1e-9L), P(0, 1), P(1, 0), -kPi / 2, d, foot)) << "tolerance across direction 0";
}

TEST_F(SegmentGeometry, ArcBoundsIncludeTheExtremePointsTheArcPasses) {
    struct Case {
        const char* name;
        AxisPos4 s, e;
        long double angle;
        long double minX, minY, maxX, maxY;
    };
    // The ends alone do not give the box: from (3,2) over the top to (7,2) the centre is (5,2), so
    // the arc reaches y = 2 + 2 = 4.
    const std::vector<Case> cases = {
        {"ccw semicircle", P(1, 0), P(-1, 0), kPi, -1, 0, 1, 1},
        {"cw semicircle", P(1, 0), P(-1, 0), -kPi, -1, -1, 1, 0},
        {"ccw quarter through nothing", P(1, 0), P(0, 1), kPi / 2, 0, 0, 1, 1},
        {"cw three quarters", P(1, 0), P(0, 1), -3 * kPi / 2, -1, -1, 1, 1},
        {"ccw across direction 0", P(0, -1), P(0, 1), kPi, 0, -1, 1, 1},
        {"cw over the top, radius 2", P(3, 2), P(7, 2), -kPi, 3, 2, 7, 4},
    };
    for (const auto& c : cases) {
        AxisPos4 lo, hi;
        ArcBounds(c.s, c.e, c.angle, lo, hi);
        ExpectPoint(lo, c.minX, c.minY, c.name);
        ExpectPoint(hi, c.maxX, c.maxY, c.name);
    }
}

TEST_F(SegmentGeometry, ArcPartAngleHoldsRoundingErrorsToTheNearerEnd) {
    // A point a hair before the start of a ccw quarter is its start, not
    // three quarters and more of a circle.
    EXPECT_NEAR(static_cast<double>(ArcPartAngle(kPi / 2, 1e-12L, 2 * kPi - 1e-12L)), 0, 1e-12);
    EXPECT_NEAR(static_cast<double>(ArcPartAngle(kPi / 2, 0, kPi / 2 + 1e-12L)), kPi / 2, 1e-12);
    EXPECT_NEAR(static_cast<double>(ArcPartAngle(kPi / 2, 0, kPi / 4)), kPi / 4, 1e-15);
    // The part carries the sign of the sweep: clockwise from direction π to π/2 is −π/2.
    EXPECT_NEAR(static_cast<double>(ArcPartAngle(-kPi, kPi, kPi / 2)), -kPi / 2, 1e-15);
}

}  // namespace
}  // namespace tolvex
