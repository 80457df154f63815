/*
 * Checks the XY bounding box of the global drawing list, first over the tool layers, then over
 * those switched to run. The fixture's point on layer 1 and line on layer 2 give different boxes,
 * so the result shows which layers counted.
 */
#include "ui/main/DrawingExtents.h"

#include <gtest/gtest.h>

#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"

namespace tolvex {
namespace {

class DrawingExtents : public testing::Test {
protected:
    void SetUp() override {
        TEnPoint::CreatePoint({5, 7}, 1, DrawingList.Head, DrawingList.Tail);
        TEnPline::CreateLine({-10, 2}, {30, 40}, DrawingList.Head, DrawingList.Tail, 2);
        TEnPoint::CreatePoint({500, 500}, 66, DrawingList.Head, DrawingList.Tail);  // not a tool layer
        Glob.Layer[1].Run = 1;
        Glob.Layer[2].Run = 0;
    }
    void TearDown() override { DeleteObjectList(DrawingList.Head, DrawingList.Tail, 0); }
};

TEST_F(DrawingExtents, AllToolLayersCountUnlessOnlyTheRunLayersAreAsked) {
    AxisPos4 mn, mx;
    Find2DMinmaxXY(mn, mx);
    EXPECT_EQ(mn.X, -10);
    EXPECT_EQ(mn.Y, 2);
    EXPECT_EQ(mx.X, 30);
    EXPECT_EQ(mx.Y, 40);
    // Layer 2 is not run, so the box shrinks to the lone point (5, 7).
    Glob.MinMaxVisible = 1;
    Find2DMinmaxXY(mn, mx);
    EXPECT_EQ(mn.X, 5);
    EXPECT_EQ(mx.Y, 7);
    Glob.Layer[1].Run = 0;
    Find2DMinmaxXY(mn, mx);
    EXPECT_EQ(mn.X, 4000) << "nothing counts: the start box stays";
    EXPECT_EQ(mx.X, -4000);
}

}  // namespace
}  // namespace tolvex
