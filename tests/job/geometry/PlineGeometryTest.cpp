/*
 * Checks the measuring and moving of polylines on small shapes whose answers can be worked out by
 * hand: open or closed, direction of travel, bounds, length, shifts, nearest segment and point
 * inside. Arcs are given as a signed sweep in radians plus an end point, positive being
 * counterclockwise, so much of the work lies in what a sweep does between its ends. Some answers
 * come back as return values, others as flags written into the polyline, and the tests look at
 * both. Entities made with NewPline3DEntity or NewPath3DEntity are released by hand with
 * FreeEntity.
 */
#include "job/geometry/PlineGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "job/PlineSamples.h"
#include "job/geometry/GroupGeometry.h"

namespace tolvex {
namespace {

class PlineGeometry : public test::InXYPlane {};

using test::MakePath;
using test::MakePline;
using test::P;
using test::Square;
constexpr long double kPi = std::numbers::pi_v<long double>;

TEST_F(PlineGeometry, ClosureAndOrientation) {
    struct Case {
        const char* name;
        test::PlinePtr pline;
        bool open;
        bool clockwise;
    };
    // The two end gaps bracket the closing tolerance: 0.009 still counts as closed, 0.011 does
    // not. Returning to the start is not enough to be closed: a line or arc that retraces itself
    // encloses nothing and is expected open, while two semicircles that go on round the circle are
    // closed with the same number of segments.
    Case cases[] = {
        {"square", Square(), false, false},
        {"square reversed", Square(true), false, true},
        {"there and back", MakePath({{0, 0}, {10, 0}, {0, 0}}), true, false},
        {"one segment", MakePath({{0, 0}, {10, 0}}), true, false},
        {"end gap 0.009", MakePath({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.009L}}), false, false},
        {"end gap 0.011", MakePath({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.011L}}), true, false},
        {"circle of two semicircles", MakePline({1, 0}, {{kPi, -1, 0}, {kPi, 1, 0}}), false, false},
        {"circle of two semicircles, clockwise", MakePline({1, 0}, {{-kPi, -1, 0}, {-kPi, 1, 0}}), false, true},
        {"arc and its reverse", MakePline({1, 0}, {{kPi, -1, 0}, {-kPi, 1, 0}}), true, false},
        {"slot with round ends", MakePline({0, 0}, {{0, 10, 0}, {kPi, 10, 2}, {0, 0, 2}, {kPi, 0, 0}}), false, false},
        // A turn back of half a circle leaves the sign to the other corners.
        {"triangle with a spike", MakePath({{0, 0}, {10, 0}, {5, 0}, {5, 5}, {0, 0}}), false, false},
    };
    for (auto& c : cases) {
        // Setting the flag beforehand makes both outcomes visible: a closed counterclockwise
        // outline must clear it, an open one must leave it as it was.
        c.pline->Flags = PlineClockwise;
        // The call does two things, returning whether the polyline is open and recording the
        // opposite in PlineClosed.
        EXPECT_EQ(TEnPline::CheckPlineOpen(*c.pline), c.open) << c.name;
        EXPECT_EQ((c.pline->Flags & PlineClosed) != 0, !c.open) << c.name;
        if (c.open) {
            EXPECT_FALSE(TEnPline::PlineOrientation(*c.pline)) << c.name;
            EXPECT_TRUE(c.pline->Flags & PlineClockwise) << c.name << ": an open polyline keeps the flag";
        } else {
            EXPECT_EQ(TEnPline::PlineOrientation(*c.pline), c.clockwise) << c.name;
            EXPECT_EQ((c.pline->Flags & PlineClockwise) != 0, c.clockwise) << c.name;
        }
    }
}

TEST_F(PlineGeometry, BoundsIncludeArcExtremes) {
    // From (0,0) straight to (10,0), then a ccw semicircle up to (10,4).
    auto p = MakePline({0, 0}, {{0, 10, 0}, {kPi, 10, 4}});
    AxisPos4 min, max;
    TEnPline::GetPlineBounds(*p, min, max);
    // The chord from (10,0) to (10,4) is a diameter, so the centre is (10,2), the radius 2, and
    // the arc reaches x = 12 although neither end goes beyond 10.
    EXPECT_NEAR(static_cast<double>(max.X), 12, 1e-12);
    EXPECT_EQ(min.X, 0);
    EXPECT_EQ(min.Y, 0);
    EXPECT_NEAR(static_cast<double>(max.Y), 4, 1e-12);

    Pline3DEntity* space = NewPline3DEntity(1, 1);
    space->StartX = 10, space->StartY = 0, space->StartZ = 5;
    // The same ends with the sweep negated bulge to the left, down to x = 10 - 2 = 8, and the
    // largest X remains that of the ends.
    space->Segments()[0] = {-kPi, 10, 4, -5};
    TEnSpace::GetSpaceBounds(*space, min, max);
    EXPECT_NEAR(static_cast<double>(min.X), 8, 1e-12);
    EXPECT_EQ(max.X, 10);
    FreeEntity(space);

    // A program's preview, as the view's zoom to the object finds it.
    Path3DEntity* preview = NewPath3DEntity(1, 1);
    preview->StartX = 10, preview->StartY = 0, preview->StartZ = 5;
    preview->Segments()[0] = {-std::numbers::pi, 10, 4, -5};
    ASSERT_TRUE(GetEntityBounds(*preview, min, max));
    EXPECT_NEAR(static_cast<double>(min.X), 8, 1e-12);
    EXPECT_EQ(max.X, 10);
    // The circle's lowest and highest points are the arc's own ends, so Y is compared exactly: the
    // arc must add nothing beyond 0 and 4, not even a rounding error.
    EXPECT_EQ(min.Y, 0);
    EXPECT_EQ(max.Y, 4);
    FreeEntity(preview);
}

TEST_F(PlineGeometry, ArcBoundsAddTheExtremePointsTheyPass) {
    // The sign of the sweep decides which side of the chord the box grows on. The quarter has its
    // extremes at its ends, so they alone give the box, while the three quarters pass (0,10) and
    // (-10,0) on the way. The shallow arc has half a chord of 1 and half a sweep of 0.1, so its
    // radius is 1 / sin 0.1, about 10.02, and it dips about 0.05 below y = 10.
    struct Case {
        const char* name;
        PointXY start, end;
        long double angle;
        PointXY min, max;
    } const cases[] = {
        {"upper half, clockwise", {0, 0}, {10, 0}, -kPi, {0, 0}, {10, 5}},
        {"lower half, counterclockwise", {0, 0}, {10, 0}, kPi, {0, -5}, {10, 0}},
        {"quarter without an extreme", {10, 0}, {0, 10}, kPi / 2, {0, 0}, {10, 10}},
        {"three quarters", {10, 0}, {0, -10}, 3 * kPi / 2, {-10, -10}, {10, 10}},
        {"bottom of a shallow arc", {-1, 10}, {1, 10}, 0.2L, {-1, 10 - (1 - std::cos(0.1L)) / std::sin(0.1L)}, {1, 10}},
    };
    for (const Case& c : cases) {
        auto p = MakePline(c.start, {{c.angle, c.end.x, c.end.y}});
        AxisPos4 min, max;
        TEnPline::GetPlineBounds(*p, min, max);
        EXPECT_NEAR(static_cast<double>(min.X), static_cast<double>(c.min.x), 1e-9) << c.name;
        EXPECT_NEAR(static_cast<double>(max.X), static_cast<double>(c.max.x), 1e-9) << c.name;
        EXPECT_NEAR(static_cast<double>(min.Y), static_cast<double>(c.min.y), 1e-9) << c.name;
        EXPECT_NEAR(static_cast<double>(max.Y), static_cast<double>(c.max.y), 1e-9) << c.name;
    }
}

TEST_F(PlineGeometry, LengthSumsLinesAndArcs) {
    auto p = MakePline({0, 0}, {{0, 10, 0}, {kPi, 10, 4}, {0, 0, 4}});
    // Two straight sides of 10 and a semicircle of radius 2, whose length is 2 times pi.
    EXPECT_NEAR(static_cast<double>(TEnPline::PlineLength(*p)), 20 + 2 * kPi, 1e-12);
}

TEST_F(PlineGeometry, MovesShiftEveryPointInXAndY) {
    auto p = MakePline({0, 0}, {{0, 10, 0}, {kPi, 10, 4}});
    // The third and fourth components are not zero, to show that they do not leak into x, y or the
    // sweep.
    TEnPline::MovePline(*p, {1, -2, 7, 9});
    EXPECT_EQ(p->Start.x, 1);
    EXPECT_EQ(p->Start.y, -2);
    EXPECT_EQ(p->Segments()[1].x, 11);
    EXPECT_EQ(p->Segments()[1].y, 2);
    EXPECT_EQ(p->Segments()[1].angle, kPi);

    Pline3DEntity* space = NewPline3DEntity(1, 1);
    space->Segments()[0] = {0, 5, 5, 3};
    TEnSpace::MoveSpace(*space, {1, 1, 1, 0});
    // Relies on a new entity starting at 0, since StartX was not set before the move.
    EXPECT_EQ(space->StartX, 1);
    EXPECT_EQ(space->Segments()[0].x, 6);
    EXPECT_EQ(space->Segments()[0].z, 3) << "Z stays";
    FreeEntity(space);

    Path3DEntity* preview = NewPath3DEntity(1, 1);
    preview->Segments()[0] = {0, 5, 5, 3};
    MoveEntities(preview, {1, -1, 1, 0});
    EXPECT_EQ(preview->StartX, 1);
    EXPECT_EQ(preview->Segments()[0].y, 4);
    EXPECT_EQ(preview->Segments()[0].z, 3) << "Z stays";
    FreeEntity(preview);
}

TEST_F(PlineGeometry, NearestSegmentPrefersTheFootOnTheSegment) {
    auto sq = Square();
    TEnPline::CheckPlineOpen(*sq);
    long double d = 0;
    EXPECT_EQ(TEnPline::NearestSegment(*sq, P(5, 1), d), 0);
    EXPECT_NEAR(static_cast<double>(d), 1, 1e-12);
    EXPECT_EQ(TEnPline::NearestSegment(*sq, P(9, 5), d), 1);
    EXPECT_NEAR(static_cast<double>(d), 1, 1e-12);
    // Equally near two sides at the corner: the segment with the nearer ends wins.
    EXPECT_EQ(TEnPline::NearestSegment(*sq, P(11, 11), d), 1);
    EXPECT_NEAR(static_cast<double>(d), std::sqrt(2.0L), 1e-12);
}

TEST_F(PlineGeometry, PointInPline) {
    struct Case {
        const char* name;
        AxisPos4 p;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"centre", P(5, 5), true},
        {"near a side", P(9.9L, 5), true},
        {"just outside a side", P(10.1L, 5), false},
        {"outside the box", P(-3, 50), false},
    };
    // Whether a point is inside must not depend on the direction the outline runs.
    for (bool clockwise : {false, true}) {
        auto sq = Square(clockwise);
        for (const auto& c : cases)
            EXPECT_EQ(TEnPline::PointInPline(*sq, c.p), c.inside) << c.name << (clockwise ? " (cw)" : " (ccw)");
    }
    // An L shape: the notch's corner region lies outside.
    auto l = MakePath({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(TEnPline::PointInPline(*l, P(2, 8)));
    // The point is within the bounding box but in the notch, so a test of the box alone would fail
    // here.
    EXPECT_FALSE(TEnPline::PointInPline(*l, P(7, 7)));
    // (8,2) would be inside the triangle if the gap were closed by a straight line, so only the
    // openness makes the answer false.
    EXPECT_FALSE(TEnPline::PointInPline(*MakePath({{0, 0}, {10, 0}, {10, 10}}), P(8, 2))) << "open";
}

}  // namespace
}  // namespace tolvex
