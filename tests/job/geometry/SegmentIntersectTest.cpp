/*
 * Checks how many points two segments share, where they lie and in which order they are returned,
 * for line with line, line with arc and arc with arc. The intersection functions return the count
 * and fill up to two points, which ExpectPoints compares by position, so a right pair in the wrong
 * order fails. Collinear lines and arcs of one circle that overlap are expected to give the two
 * ends of the shared stretch.
 */
#include "job/geometry/SegmentIntersect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "job/PlineSamples.h"

namespace tolvex {
namespace {

class SegmentIntersect : public test::InXYPlane {};

using test::P;
constexpr long double kPi = std::numbers::pi_v<long double>;

// The points stand in the order in which they must be returned, and there must be as many of them
// as count says, since ExpectPoints indexes them up to it.
struct Expected {
    int count;
    std::vector<AxisPos4> points;
};

void ExpectPoints(int count, const AxisPos4& x1, const AxisPos4& x2, const Expected& e, const char* name) {
    // A wrong count has to leave here, before the loop reads expected points that are not there.
    // It ends only this helper, so the caller goes on with its next row.
    ASSERT_EQ(count, e.count) << name;
    const AxisPos4* got[] = {&x1, &x2};
    for (int k = 0; k < count; ++k) {
        EXPECT_NEAR(static_cast<double>(got[k]->X), static_cast<double>(e.points[k].X), 1e-9) << name << " point " << k;
        EXPECT_NEAR(static_cast<double>(got[k]->Y), static_cast<double>(e.points[k].Y), 1e-9) << name << " point " << k;
    }
}

TEST_F(SegmentIntersect, LineLine) {
    struct Case {
        const char* name;
        AxisPos4 a1, a2, b1, b2;
        Expected e;
    };
    // Points are ordered along a, whichever way b runs. For parallels 1e-7 apart b's own ends are
    // expected, as the 1e-9 comparison would notice a y moved to 0. In the last row b's line would
    // meet y = 0 only at x ≈ 13.3, beyond both segments, yet b's end lies 5e-7 from a's end and
    // that counts as a touch at (10,0).
    const std::vector<Case> cases = {
        {"b runs back over a", P(0, 0), P(10, 0), P(10, 0), P(5, 0), {2, {P(5, 0), P(10, 0)}}},
        {"end to end, going on", P(0, 0), P(10, 0), P(10, 0), P(20, 0), {1, {P(10, 0)}}},
        {"b ends at a's start", P(0, 0), P(10, 0), P(-5, 3), P(0, 0), {1, {P(0, 0)}}},
        {"parallel 1e-7 apart count as collinear", P(0, 0), P(10, 0), P(2, 1e-7L), P(8, 1e-7L),
         {2, {P(2, 1e-7L), P(8, 1e-7L)}}},
        {"parallel 1e-5 apart", P(0, 0), P(10, 0), P(2, 1e-5L), P(8, 1e-5L), {0, {}}},
        {"crossing", P(0, 0), P(10, 10), P(0, 10), P(10, 0), {1, {P(5, 5)}}},
        {"crossing the line beyond a", P(0, 0), P(10, 0), P(12, -1), P(12, 1), {0, {}}},
        {"boxes apart", P(0, 0), P(10, 0), P(0, 5), P(10, 6), {0, {}}},
        {"b covers a", P(2, 0), P(4, 0), P(0, 0), P(10, 0), {2, {P(2, 0), P(4, 0)}}},
        {"b reversed, one end inside", P(0, 0), P(10, 0), P(12, 0), P(5, 0), {2, {P(5, 0), P(10, 0)}}},
        {"b starts inside, leaves before a1", P(0, 0), P(10, 0), P(3, 0), P(-4, 0), {2, {P(0, 0), P(3, 0)}}},
        {"collinear, apart", P(0, 0), P(10, 0), P(11, 0), P(15, 0), {0, {}}},
        {"nearly parallel b ending within the tolerance of a's end", P(0, 0), P(10, 0), P(0, 2e-6L), P(10, 5e-7L),
         {1, {P(10, 0)}}},
    };
    for (const auto& c : cases) {
        AxisPos4 x1, x2;
        const int n = LineLineIntersect(c.a1, c.a2, c.b1, c.b2, x1, x2);
        ExpectPoints(n, x1, x2, c.e, c.name);
    }
}

TEST_F(SegmentIntersect, LineAndArc) {
    // The upper semicircle from (1,0) to (−1,0) about the origin.
    const AxisPos4 s = P(1, 0), e = P(-1, 0);
    struct Case {
        const char* name;
        AxisPos4 a1, a2;
        // The same points in two orders: as met going from a1 to a2, and as met going along the
        // arc from s to e.
        Expected byLine, byArc;
    };
    // At y = 0.5 the unit circle has x = ±√(1 − 0.25). The line runs left to right while the arc
    // starts on the right, so the two orders are opposite. A tangent counts as one point, and a
    // crossing of the circle's lower half as none, because the arc does not cover it.
    const std::vector<Case> cases = {
        {"through the middle", P(0, -2), P(0, 2), {1, {P(0, 1)}}, {1, {P(0, 1)}}},
        {"tangent at the top", P(-3, 1), P(3, 1), {1, {P(0, 1)}}, {1, {P(0, 1)}}},
        {"chord at half height", P(-2, 0.5L), P(2, 0.5L),
         {2, {P(-std::sqrt(0.75L), 0.5L), P(std::sqrt(0.75L), 0.5L)}},
         {2, {P(std::sqrt(0.75L), 0.5L), P(-std::sqrt(0.75L), 0.5L)}}},
        {"below the arc", P(-2, -0.5L), P(2, -0.5L), {0, {}}, {0, {}}},
        {"stops short", P(0, -2), P(0, 0.5L), {0, {}}, {0, {}}},
        {"arriving at the start from outside", P(3, 0), P(1, 0), {1, {P(1, 0)}}, {1, {P(1, 0)}}},
        {"leaving the end inside the sliver", P(-1, 0), P(1, 0), {2, {P(-1, 0), P(1, 0)}}, {2, {P(1, 0), P(-1, 0)}}},
    };
    for (const auto& c : cases) {
        AxisPos4 x1, x2;
        ExpectPoints(LineArcIntersect(c.a1, c.a2, s, e, kPi, x1, x2), x1, x2, c.byLine, c.name);
        ExpectPoints(ArcLineIntersect(c.a1, c.a2, s, e, kPi, x1, x2), x1, x2, c.byArc, c.name);
    }
}

TEST_F(SegmentIntersect, ArcArc) {
    struct Case {
        const char* name;
        AxisPos4 sA, eA;
        long double angleA;
        AxisPos4 sB, eB;
        long double angleB;
        Expected e;
    };
    // Unit circles about (0,0) and (1,0) cross at x = 0.5, y = ±√(1 − 0.25).
    const long double h = std::sqrt(0.75L);
    // Two points on one circle may be the ends of a shared stretch, here (0,1) to (−1,0), or two
    // separate touches, as with the two halves; the count does not tell which. For crossing
    // circles, turning A the other way swaps the points, while B stays the same.
    const std::vector<Case> cases = {
        {"quarters of one circle end to end", P(1, 0), P(0, 1), kPi / 2, P(0, 1), P(-1, 0), kPi / 2, {1, {P(0, 1)}}},
        {"overlapping arcs of one circle", P(1, 0), P(-1, 0), kPi, P(0, 1), P(0, -1), kPi, {2, {P(0, 1), P(-1, 0)}}},
        {"two halves of a circle touch at both ends", P(1, 0), P(-1, 0), kPi, P(-1, 0), P(1, 0), kPi,
         {2, {P(1, 0), P(-1, 0)}}},
        {"arcs of one circle apart", P(1, 0), P(0, 1), kPi / 2, P(-1, 0), P(0, -1), kPi / 2, {0, {}}},
        {"crossing circles, ordered along A", P(1, 0), P(-1, 0), kPi, P(2, 0), P(0, 0), kPi,
         {1, {P(0.5L, h)}}},
        {"crossing twice, A clockwise", P(0, 1), P(0, -1), -kPi, P(1, 1), P(1, -1), kPi,
         {2, {P(0.5L, h), P(0.5L, -h)}}},
        {"crossing twice, A counterclockwise", P(0, -1), P(0, 1), kPi, P(1, 1), P(1, -1), kPi,
         {2, {P(0.5L, -h), P(0.5L, h)}}},
        {"outside each other", P(1, 0), P(-1, 0), kPi, P(5, 0), P(3, 0), kPi, {0, {}}},
        {"touching from outside", P(1, 0), P(0, 1), kPi / 2, P(1, 0), P(3, 0), kPi, {1, {P(1, 0)}}},
    };
    for (const auto& c : cases) {
        AxisPos4 x1, x2;
        ExpectPoints(ArcArcIntersect(c.sA, c.eA, c.angleA, c.sB, c.eB, c.angleB, x1, x2), x1, x2, c.e, c.name);
    }
}

}  // namespace
}  // namespace tolvex
