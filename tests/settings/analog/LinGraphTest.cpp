/*
 * Checks the drawing data that BuildLinGraph makes from an input, a raw reading, a value scale and
 * a size in pixels. Input builds a straight table with a threshold pair, and the tests then
 * compare the marker's colour, the threshold bands and the positions of points.
 */
#include "settings/analog/LinGraph.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

// A straight input 0..10 V → 0..100; thresholds 3 and 6 (volts or values).
TAioInput Input(uint8_t out, uint8_t sel, uint8_t window) {
    TAioInput in;
    in.LinPoints.fill(LinNoPoint);
    in.LinPoints[0] = 0;
    in.LinPoints[1000] = 100;
    // The thresholds and points alone are not enough: LinTab has to be derived from the points
    // first.
    LinPointsToTab(in);
    in.ThOut = out;
    in.ThSel = sel;
    in.ThWin = window;
    in.ThLo = sel == 0 ? 3 : 30;
    in.ThHi = sel == 0 ? 6 : 60;
    return in;
}

TEST(LinGraph, TheMarkerShowsWhereTheOutputIsActive) {
    const struct {
        const char* name;
        uint8_t out, sel, window;
        int raw;
        uint32_t colour;
    } cases[] = {
        {"inside the window", 0, 0, 1, 450, GraphRed},
        {"below the window", 0, 0, 1, 200, GraphGreen},
        {"above the window", 2, 0, 1, 700, GraphGreen},
        {"on its edge (not inside)", 0, 0, 1, 300, GraphGreen},
        {"outside, active outside", 0, 0, 0, 900, GraphRed},
        {"inside, active outside", 0, 0, 0, 450, GraphGreen},
        {"values compared", 3, 1, 1, 450, GraphRed},
        {"no output", 4, 0, 1, 450, GraphBlack},
        {"reading beyond the table", 0, 0, 0, 5000, GraphRed},
    };
    for (const auto& c : cases) {
        const TAioInput in = Input(c.out, c.sel, c.window);
        // The raw reading counts in hundredths of a volt like the table index, so 450 is 4.5 V.
        const TLinGraph g = BuildLinGraph(in, c.raw, 100, 200, 200);
        EXPECT_EQ(g.markerColour, c.colour) << c.name;
        EXPECT_EQ(g.bands.empty(), c.out == 4) << c.name;
    }
}

TEST(LinGraph, Geometry) {
    TAioInput in = Input(1, 0, 1);
    const TLinGraph g = BuildLinGraph(in, 500, 100, 200, 200);
    // Voltage bands: above 6 V, between, below 3 V; the middle one active.
    ASSERT_EQ(g.bands.size(), 3u);
    // The y axis runs downwards over 200 pixels: 6 V of 10 lies at 200 - 120 = 80, and 3 V at 200
    // - 60 = 140.
    EXPECT_EQ(g.bands[0].bottom, 80);
    EXPECT_EQ(g.bands[1].top, 80);
    EXPECT_EQ(g.bands[1].bottom, 140);
    EXPECT_TRUE(g.bands[1].active);
    EXPECT_FALSE(g.bands[2].active);
    EXPECT_EQ(g.polyline.size(), 2u);
    EXPECT_EQ(g.polyline.back().x, 200);
    EXPECT_EQ(g.polyline.back().y, 0);
    // Reading 500 is half of 1000, so x is 100; its value 50 is half of the scale 100, so y is 100
    // too.
    EXPECT_EQ(g.marker.x, 100);
    EXPECT_EQ(g.marker.y, 100);
    EXPECT_EQ(g.gridX.back(), 200);

    // Values far off the scale and an unusable scale stay drawable.
    in.LinPoints[500] = 1e30L;
    in.ThHi = 1e30L;
    // Zero, negative and tiny scales would make a plain division fail or overflow a pixel
    // position.
    for (long double scale : {0.0L, -5.0L, 1e-30L}) {
        const TLinGraph far = BuildLinGraph(in, 500, scale, 200, 200);
        for (const TGraphPoint& p : far.polyline) {
            EXPECT_GE(p.x, -200);
            EXPECT_LE(p.x, 400);
        }
        EXPECT_GE(far.bands[0].bottom, -200);
    }
}

}  // namespace
}  // namespace tolvex
