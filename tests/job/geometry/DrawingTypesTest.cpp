/*
 * Stores extreme long double values in polyline and point records and checks that what comes back
 * is the same bit for bit.
 */
#include "job/geometry/DrawingTypes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "job/geometry/Entities.h"

namespace tolvex {
namespace {

// Values whose last bits a double or a shorter copy would lose or change:
// the generated program and the extents are worked out from what a record
// gives back.
const long double kValues[] = {
    0.1L,
    1.0L / 3.0L,
    -0.0L,
    std::numbers::pi_v<long double> * 1e-300L,
    LDBL_TRUE_MIN,  // subnormal
    LDBL_MAX,
    -12345.678901234567890L,
    std::numeric_limits<long double>::infinity(),
};

// An x87 long double has 10 value bytes and the padding after them is indeterminate, so only those
// 10 are compared. Unlike ==, this tells -0.0 from 0.0 and lets a NaN match itself.
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(DrawingTypes, RecordsGiveBackEveryBitOfTheirCoordinates) {
    for (const long double v : kValues) {
        PlineEntity* pline = NewPlineEntity(2, 1);
        pline->Start = {v, -v};
        pline->Segments()[1] = {v, v / 7, v * 3};
        PointEntity* point = NewPointEntity(1);
        point->P = PointXY{v, v};
        // Adds to the stored field in place, so reading, adding and writing back are checked as
        // well as plain assignment.
        point->P.y += 0.5L;

        EXPECT_TRUE(SameBits(pline->Start.x, v)) << static_cast<double>(v);
        EXPECT_TRUE(SameBits(pline->Start.y, -v)) << static_cast<double>(v);
        EXPECT_TRUE(SameBits(pline->Segments()[1].angle, v)) << static_cast<double>(v);
        EXPECT_TRUE(SameBits(pline->Segments()[1].x, v / 7)) << static_cast<double>(v);
        EXPECT_TRUE(SameBits(pline->Segments()[1].y, v * 3)) << static_cast<double>(v);
        // Nothing wrote segment 0, so this holds only if a new record starts out zeroed.
        EXPECT_TRUE(SameBits(pline->Segments()[0].x, 0.0L));
        const PointXY p = point->P;
        EXPECT_TRUE(SameBits(p.x, v)) << static_cast<double>(v);
        EXPECT_TRUE(SameBits(p.y, v + 0.5L)) << static_cast<double>(v);
        FreeEntity(pline);
        FreeEntity(point);
    }
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    PackedReal packed = nan;
    EXPECT_TRUE(SameBits(packed, nan));
}

}  // namespace
}  // namespace tolvex
