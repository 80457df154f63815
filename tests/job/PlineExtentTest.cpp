/*
 * Checks the XY bounding boxes of flat polylines with arcs and of 3D polylines against boxes
 * worked out by hand.
 */
#include "job/PlineExtent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// Angles are signed radians, positive counterclockwise. From (10, 0) to (0, -10) by 3π/2 the arc
// passes (0, 10) and (-10, 0), so the box reaches both. The shallow arc has half chord 1 and half
// angle 0.1, so it dips (1 - cos 0.1) / sin 0.1, about 0.05, below Y 10.
TEST(PlineExtent, ArcsAddTheExtremePointsTheyPass) {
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
        PlineEntity* p = NewPlineEntity(1, 1);
        p->Start = c.start;
        p->Segments()[0] = {c.angle, c.end.x, c.end.y};
        PointXY min, max;
        PlineExtentXY(p, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-9) << c.name;
        EXPECT_NEAR(max.x, c.max.x, 1e-9) << c.name;
        EXPECT_NEAR(max.y, c.max.y, 1e-9) << c.name;
        EXPECT_NEAR(min.y, c.min.y, 1e-9) << c.name;
        // The checks are EXPECT, not ASSERT, so a failed one still reaches this release.
        FreeEntity(p);
    }
}

TEST(PlineExtent, ThreeDPolylinesUseTheirXYProjection) {
    // Z 7 and -9 lie outside the expected XY box and would show if mixed into it.
    const Pline3DSegment segs[2] = {{0, 4, -2, 7}, {0, -1, 3, -9}};
    Pline3DEntity* p = NewPline3DEntity(2, 1, segs);
    p->StartX = 1;
    p->StartY = 1;
    PointXY min, max;
    Pline3DExtentXY(p, min, max);
    EXPECT_EQ(min.x, -1);
    EXPECT_EQ(min.y, -2);
    EXPECT_EQ(max.x, 4);
    EXPECT_EQ(max.y, 3);
    FreeEntity(p);
}

}  // namespace
}  // namespace tolvex
