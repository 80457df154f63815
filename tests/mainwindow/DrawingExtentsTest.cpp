/*
 * Builds a drawing of two points and a line, then checks the XY box from Find2DMinmaxXY and the Z
 * range and layer verdict from Find2DMinMaxZ. Both functions read global settings (layers, tools,
 * the loaded job), so a test first sets those and then calls. The drawing is made anew for each
 * test and its lists are released after it.
 */
#include "mainwindow/view/DrawingExtents.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

class DrawingExtents : public testing::Test {
protected:
    void SetUp() override {
        TEnPoint::CreatePoint({5, 7}, 1, DrawingList.Head, DrawingList.Tail);
        // The line alone sets all four edges of the full box, X -10 to 30 and Y 2 to 40; the point
        // (5, 7) lies inside it.
        TEnPline::CreateLine({-10, 2}, {30, 40}, DrawingList.Head, DrawingList.Tail, 2);
        TEnPoint::CreatePoint({500, 500}, 66, DrawingList.Head, DrawingList.Tail);  // not a tool layer
        Glob.Layer[1].Run = 1;
        Glob.Layer[2].Run = 0;
    }
    void TearDown() override { FreeJobLists(); }
};

TEST_F(DrawingExtents, AllToolLayersCountUnlessOnlyTheRunLayersAreAsked) {
    AxisPos4 mn, mx;
    Find2DMinmaxXY(mn, mx);
    EXPECT_EQ(mn.X, -10);
    EXPECT_EQ(mn.Y, 2);
    EXPECT_EQ(mx.X, 30);
    EXPECT_EQ(mx.Y, 40);
    // From here layers that do not run drop out: without the line on layer 2 the box shrinks to
    // the point, so min X goes from -10 to 5 and max Y from 40 to 7.
    Glob.MinMaxVisible = 1;
    Find2DMinmaxXY(mn, mx);
    EXPECT_EQ(mn.X, 5);
    EXPECT_EQ(mx.Y, 7);
    Glob.Layer[1].Run = 0;
    Find2DMinmaxXY(mn, mx);
    // The start box is inside out, its minimum above its maximum, so a minimum greater than the
    // maximum tells that no item was counted.
    EXPECT_EQ(mn.X, 4000) << "nothing counts: the start box stays";
    EXPECT_EQ(mx.X, -4000);
}

// A point drilled by a helix is cut on a circle about it: the extents, and
// with them the check against the travel, hold the circle.
TEST_F(DrawingExtents, AHelixPointCountsWithItsCircle) {
    Glob.MinMaxVisible = 1;  // only layer 1, the point at (5, 7)
    const TRTool saved = Glob.RTool[1];
    RToolPlunge& plunge = Glob.RTool[1].Material.Plunges[0];
    struct Case {
        const char* name;
        uint8_t method;
        bool percent;
        long double diameter;  // SpiralRad: mm, or per cent of the lower diameter 8 mm
        // Half the circle's diameter: 6 / 2 = 3, and 50 % of 8 is 4, so 2. A vertical plunge
        // ignores the diameter and adds nothing.
        long double reach;
    } cases[] = {
        {"vertical plunge", 0, false, 6, 0},
        {"helix 6 mm", 3, false, 6, 3},
        {"helix 50 % of 8 mm", 3, true, 50, 2},
    };
    Glob.RTool[1].SpodniPrumer = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plunge.Method = c.method;
        plunge.SpiralRadPercent = c.percent;
        plunge.SpiralRad = c.diameter;
        AxisPos4 mn, mx;
        Find2DMinmaxXY(mn, mx);
        EXPECT_EQ(mn.X, 5 - c.reach);
        EXPECT_EQ(mn.Y, 7 - c.reach);
        EXPECT_EQ(mx.X, 5 + c.reach);
        EXPECT_EQ(mx.Y, 7 + c.reach);
    }
    Glob.RTool[1] = saved;
}

TEST_F(DrawingExtents, ZRunsFromTheDeepestPassToTheTraverseHeight) {
    Glob.DefaultPrejezdNadMat = 5;
    Glob.DefaultPrejezdNadUpin = 8;
    // A depth of -1 keeps a pass out of the range. With 1 and 3 set below, the deeper one gives
    // the minimum, -3.
    for (int p = 1; p <= ToolPassCount; ++p) Glob.RTool[1].Passes[static_cast<size_t>(p)].Hloubka = -1;
    Glob.RTool[1].Passes[1].Hloubka = 1;
    Glob.RTool[1].Passes[2].Hloubka = 3;
    Glob.RTool[1].CisloNastroje = 7;
    // Found by the tool number, 7. When corrections are asked for, both parts add up to 0.75 and
    // shift both ends: -3 becomes -2.25 and 8 becomes 8.75.
    StaticCorrections[7] = {0.5L, 0.25L};
    LoadedJob.DrawingLoaded = 1;
    long double mn = 0, mx = 0;
    Find2DMinMaxZ(false, mn, mx);
    EXPECT_EQ(mn, -3);
    EXPECT_EQ(mx, 8);
    EXPECT_TRUE(LayerToolsOk);
    Find2DMinMaxZ(true, mn, mx);
    EXPECT_EQ(mn, -2.25L);
    EXPECT_EQ(mx, 8.75L);
    StaticCorrections[7] = {};
}

TEST_F(DrawingExtents, ALayerWithoutPassesLocksTheJob) {
    for (int p = 1; p <= ToolPassCount; ++p) Glob.RTool[1].Passes[static_cast<size_t>(p)].Hloubka = -1;
    Glob.MinMaxVisible = 1;  // layer 2 does not run
    long double mn = 0, mx = 0;
    Find2DMinMaxZ(false, mn, mx);
    EXPECT_TRUE(LayerToolsOk) << "no drawing loaded";
    LoadedJob.DrawingLoaded = 1;
    Find2DMinMaxZ(false, mn, mx);
    // No pass replaced the start value. The verdict turns false only now that a drawing is loaded,
    // and BadToolLayer names the layer at fault.
    EXPECT_EQ(mn, 9999);
    EXPECT_FALSE(LayerToolsOk);
    EXPECT_EQ(BadToolLayer, 1);
}

}  // namespace
}  // namespace tolvex
