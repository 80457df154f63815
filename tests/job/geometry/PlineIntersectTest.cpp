/*
 * Checks the search for crossings between two polylines and within one, first on shapes worked out
 * by hand, then on random paths against plain double loops over SegmentsIntersect. The order of
 * the answer matters as much as its existence: the pair with the lowest indices is the one
 * reported. A vertex shared by neighbouring segments is no crossing, nor is the point where a
 * closed polyline ends on its start, so CheckPlineOpen runs before each self-intersection search
 * to set PlineClosed.
 */
#include "job/geometry/PlineIntersect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "job/PlineSamples.h"
#include "job/geometry/PlineGeometry.h"

namespace tolvex {
namespace {

class PlineIntersect : public test::InXYPlane {};

using test::MakePath;
using test::MakePline;
using test::P;
constexpr long double kPi = std::numbers::pi_v<long double>;

TEST_F(PlineIntersect, PolylinesSharingOnlyAnEndMeetThere) {
    auto a = MakePath({{0, 0}, {5, 5}, {10, 0}});
    auto b = MakePath({{10, 0}, {20, 3}});
    AxisPos4 x;
    ASSERT_TRUE(TEnPline::PlinesIntersect(*a, *b, x));
    EXPECT_NEAR(static_cast<double>(x.X), 10, 1e-12);
    EXPECT_NEAR(static_cast<double>(x.Y), 0, 1e-12);
    // This line runs parallel to A's first side, 1 above it, and ends before reaching the second.
    EXPECT_FALSE(TEnPline::PlinesIntersect(*a, *MakePath({{0, 1}, {5, 6}}), x));
    // The first pair in order gives the point: A's first segment crosses B's second.
    auto c = MakePath({{1, 3}, {1, -1}, {4, 6}});
    // C's first segment, along x = 1, meets A's first at (1,1), and C's second meets it again at
    // (2.5,2.5). The lower index wins.
    ASSERT_TRUE(TEnPline::PlinesIntersect(*a, *c, x));
    EXPECT_NEAR(static_cast<double>(x.X), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(x.Y), 1, 1e-12);
}

TEST_F(PlineIntersect, SelfIntersection) {
    struct Case {
        const char* name;
        test::PlinePtr pline;
        int count;
        int segment;
    };
    // The last arc is centred on (-1,1) with radius 1, so it meets the unit circle at the common
    // vertex (-1,0) and again at (0,1). Two meetings less the vertex leave a count of 1.
    Case cases[] = {
        {"square", test::Square(), 0, 0},
        {"figure eight", MakePath({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}), 1, 0},
        {"open zigzag crossing late", MakePath({{0, 0}, {10, 0}, {10, 5}, {20, 5}, {20, 8}, {5, 8}, {5, -3}}), 1, 0},
        {"there and back", MakePath({{0, 0}, {10, 0}, {0, 0}}), 0, 0},
        {"one segment", MakePath({{0, 0}, {10, 0}}), 0, 0},
        // Two neighbouring arcs of circles that cross a second time.
        {"neighbour arcs meeting only at their vertex", MakePline({1, 0}, {{kPi, -1, 0}, {-kPi / 2, -3, -2}}), 0, 0},
        {"neighbour arcs crossing again at (0,1)", MakePline({1, 0}, {{kPi, -1, 0}, {kPi, -1, 2}}), 1, 0},
    };
    for (auto& c : cases) {
        TEnPline::CheckPlineOpen(*c.pline);
        int seg = -1;
        AxisPos4 x1, x2;
        EXPECT_EQ(TEnPline::PlineSelfIntersect(*c.pline, seg, x1, x2), c.count) << c.name;
        if (c.count > 0) { EXPECT_EQ(seg, c.segment) << c.name; }
    }
}

// The all-pairs scan the tree replaces: the first pair in order.
int FirstSelfIntersection(const PlineEntity& p, int& segment) {
    const int n = p.SegmentCount();
    const bool closed = p.Flags & PlineClosed;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            AxisPos4 x1, x2;
            int count = SegmentsIntersect(PlineSegmentAt(p, i), PlineSegmentAt(p, j), x1, x2);
            // Neighbours touch at their common vertex, which is taken off before judging. In a
            // closed polyline of two segments the next line takes off a second one: two
            // semicircles meet twice, and 2 - 1 - 1 = 0.
            if (j == i + 1) --count;
            if (i == 0 && j == n - 1 && closed) --count;
            if (count > 0) {
                segment = i;
                return count;
            }
        }
    return 0;
}

TEST_F(PlineIntersect, TheBoxTreeFindsTheSamePairsAsAScanOfAllPairs) {
    // The fixed seed makes a failing trial number repeatable.
    std::mt19937 rng(35);
    std::uniform_real_distribution<double> step(-3, 3);
    std::uniform_int_distribution<int> arc(0, 3);
    int crossings = 0;
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<PlineSegment> segs;
        long double x = 0, y = 0;
        const int n = 5 + trial % 40;
        for (int k = 0; k < n; ++k) {
            x += step(rng), y += step(rng);
            // About one segment in four becomes an arc, with a sweep of less than half a turn
            // either way.
            segs.push_back({arc(rng) == 0 ? static_cast<long double>(step(rng)) : 0, x, y});
        }
        auto p = MakePline({0, 0}, segs);
        TEnPline::CheckPlineOpen(*p);
        int expectedSeg = -1, seg = -1;
        AxisPos4 x1, x2;
        const int expected = FirstSelfIntersection(*p, expectedSeg);
        ASSERT_EQ(TEnPline::PlineSelfIntersect(*p, seg, x1, x2), expected) << "trial " << trial;
        if (expected > 0) { EXPECT_EQ(seg, expectedSeg) << "trial " << trial; }
        // Counts the trials that cross themselves, not the crossings.
        crossings += expected > 0;

        auto other = MakePath({{-5, static_cast<long double>(trial % 7)}, {8, -4}, {3, 9}});
        AxisPos4 hit;
        bool brute = false;
        for (int i = 0; i < other->SegmentCount() && !brute; ++i)
            for (int j = 0; j < p->SegmentCount() && !brute; ++j)
                brute = SegmentsIntersect(PlineSegmentAt(*other, i), PlineSegmentAt(*p, j), x1, x2) > 0;
        // Only whether they meet is compared here, not the point.
        EXPECT_EQ(TEnPline::PlinesIntersect(*other, *p, hit), brute) << "trial " << trial;
    }
    // Without this, agreement could be reached on paths that hardly ever cross.
    EXPECT_GT(crossings, 50) << "the random paths should cross themselves often";
}

}  // namespace
}  // namespace tolvex
