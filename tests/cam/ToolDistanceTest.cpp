#include "cam/ToolDistance.h"

#include <gtest/gtest.h>

#include "config/Glob.h"

namespace tolvex {
namespace {

TRTool& Layer5(long double ds, long double dh, long double tip, long double radius) {
    TRTool& t = Glob.RTool[5];
    t.SpodniPrumer = ds;
    t.HorniPrumer = dh;
    t.UhelSpicky = tip;
    t.Radius = radius;
    for (int p = 1; p <= ToolPassCount; ++p) t.Passes[static_cast<size_t>(p)].Hloubka = -1;
    return t;
}

TEST(ToolDistance, ByTheToolsShapeAtTheDeepestPassInUse) {
    struct Case {
        long double ds, dh, tip, radius, depth, want;
    };
    const Case cases[] = {
        {6, 6, 180, 0, 4, 3},   // cylinder: any depth
        {6, 6, 180, 0, 0, 3},   // at the surface: the lower radius
        {0, 10, 90, 0, 2, 2},   // V tool on its flank
        {0, 10, 90, 0, 6, 5},   // V tool above its flank: the upper radius
        {2, 10, 90, 0, 1, 2},   // flat tip of 2, flank from radius 1
        {0, 10, 0, 3, 1, 2.2360679774997896964L},    // ball nose of radius 3: sqrt(9 - 4)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.depth));
        Layer5(c.ds, c.dh, c.tip, c.radius).Passes[1].Hloubka = c.depth;
        long double r = -1;
        ASSERT_TRUE(ToolDist(5, r));
        EXPECT_NEAR(static_cast<double>(r), static_cast<double>(c.want), 1e-12);
    }
}

TEST(ToolDistance, TheLastPassBeforeTheFirstEmptyOneCounts) {
    TRTool& t = Layer5(0, 10, 90, 0);
    t.Passes[1].Hloubka = 1;
    t.Passes[2].Hloubka = 2;
    t.Passes[4].Hloubka = 4;  // after the empty pass 3
    long double r = 0;
    ASSERT_TRUE(ToolDist(5, r));
    EXPECT_NEAR(static_cast<double>(r), 2, 1e-12);
}

TEST(ToolDistance, RefusedWithoutPassesOrOutsideTheLayers) {
    Layer5(0, 10, 90, 0);
    long double r = 7;
    EXPECT_FALSE(ToolDist(5, r));
    EXPECT_FALSE(ToolDist(0, r));
    EXPECT_FALSE(ToolDist(65, r));
    EXPECT_EQ(r, 7);
}

}  // namespace
}  // namespace tolvex
