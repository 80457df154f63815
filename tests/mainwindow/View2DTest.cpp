/*
 * Checks the 2D view's fit, zoom, mouse readout and drawing by calling the view functions and then
 * reading the state they leave behind. The tests and those functions share the globals ViewState,
 * Glob and View2DClient, so each test first sets its window with a zoom call before moving the
 * mouse or drawing. Drawing goes to a recording canvas, which lets fills and grid points be
 * compared without a screen.
 */
#include "mainwindow/view/View2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Glob.h"
#include "job/ViewMenuChecks.h"
#include "support/ScriptedOperator.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

// Keeps each fill as "x1,y1,x2,y2 color" in call order, and only a count of pixels; pens, lines
// and ellipses are dropped.
class FillRecorder : public Canvas2D {
public:
    void SetPen(const CanvasPen&) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void SetPixel(int, int) override { ++pixels; }
    void Ellipse(int, int, int, int) override {}
    void FillRect(int x1, int y1, int x2, int y2, int32_t color) override {
        fills.push_back(std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
                        std::to_string(y2) + " " + std::to_string(color));
    }
    std::vector<std::string> fills;
    int pixels = 0;
};

class View2DTest : public testing::Test {
protected:
    void SetUp() override {
        View2DClient = {1011, 611, 10, 10};  // 1000 x 600 drawable pixels
        Glob.Limit[0] = {400, 300, -100, 0};
        Glob.ZoomInRatio = 2;
    }
    // Must stay ahead of scope, which is built from it; members are destroyed in reverse order, so
    // scope goes first.
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

TEST_F(View2DTest, AnEmptyViewFitsTheTravelBoxWithOnePercentMargin) {
    ComZoomObject();
    EXPECT_DOUBLE_EQ(static_cast<double>(ViewState.View2DMin.X), -4);
    EXPECT_DOUBLE_EQ(static_cast<double>(ViewState.View2DMin.Y), -3);
    // 408 x 306 mm into 1000 x 600 px: the height decides.
    EXPECT_DOUBLE_EQ(static_cast<double>(ViewState.View2DScale), 600.0 / 306);
    EXPECT_DOUBLE_EQ(static_cast<double>(ViewState.View2DMax.Y), 303);
    EXPECT_NEAR(static_cast<double>(ViewState.View2DMax.X), -4 + 1000 / (600.0 / 306), 1e-9);
    EXPECT_EQ(ViewState.View2DHistoryCount, 0);
    EXPECT_EQ(ViewState.View2DDirty, 1);
}

TEST_F(View2DTest, SixteenZoomLevelsAndBackToTheFittedWindow) {
    // 1.5^16 is about 657, leaving a window near 0.78 x 0.47 mm; the fixture's ratio of 2 would
    // shrink it below 0.01 mm.
    Glob.ZoomInRatio = 1.5L;  // sixteen steps stay above the 0.05 mm window
    ComZoomLimits();
    const AxisPos4 fittedMin = ViewState.View2DMin, fittedMax = ViewState.View2DMax;
    ViewState.MouseMmX = 100;
    ViewState.MouseMmY = 100;
    std::vector<long double> widths;
    for (int i = 0; i < 17; ++i) {
        widths.push_back(ViewState.View2DMax.X - ViewState.View2DMin.X);
        ComZoomIn();
    }
    // Sixteen stored levels make 64, so the count grows by four per level.
    EXPECT_EQ(ViewState.View2DHistoryCount, 64);
    EXPECT_NEAR(static_cast<double>(ViewState.View2DMax.X - ViewState.View2DMin.X), static_cast<double>(widths[16]), 1e-12)
        << "the 17th zoom-in is ignored";
    for (int i = 0; i < 16; ++i) ComZoomPreview();
    EXPECT_EQ(ViewState.View2DHistoryCount, 0);
    // Compared exactly, since stepping back must restore the stored window, not one recalculated
    // through the ratio.
    EXPECT_EQ(ViewState.View2DMin.X, fittedMin.X);
    EXPECT_EQ(ViewState.View2DMax.Y, fittedMax.Y);
    ComZoomPreview();
    EXPECT_EQ(ViewState.View2DMin.X, fittedMin.X) << "nothing stored below the fit";
}

TEST_F(View2DTest, ZoomInCentresOnTheMouse) {
    ComZoomLimits();
    View2DMouseMove(500, 300);
    const long double w = ViewState.View2DMax.X - ViewState.View2DMin.X;
    const long double mx = ViewState.MouseMmX, my = ViewState.MouseMmY;
    ComZoomIn();
    EXPECT_NEAR(static_cast<double>((ViewState.View2DMin.X + ViewState.View2DMax.X) / 2), static_cast<double>(mx), 1e-9);
    EXPECT_NEAR(static_cast<double>((ViewState.View2DMin.Y + ViewState.View2DMax.Y) / 2), static_cast<double>(my), 1e-9);
    EXPECT_NEAR(static_cast<double>(ViewState.View2DMax.X - ViewState.View2DMin.X), static_cast<double>(w / 2), 1e-9);
}

TEST_F(View2DTest, MousePositionIsClampedAndShownInWorkCoordinates) {
    ComZoomLimits();
    Glob.RefBodGlob = {10, 0, 0, 0};
    View2DMouseMove(-50, 5000);
    EXPECT_EQ(ViewState.MouseMmX, ViewState.View2DMin.X);
    // Screen Y grows downwards, so a pixel far below the view clamps to the lowest Y.
    EXPECT_EQ(ViewState.MouseMmY, ViewState.View2DMin.Y);
    ASSERT_EQ(op.shown.size(), 2u);
    // Left edge -4 minus the work zero at 10 gives -14.
    EXPECT_EQ(op.shown[0].text, " -14.000");
}

TEST_F(View2DTest, RedrawFillsOutsideTheTravelBoxAndOnlyWhenDirty) {
    Glob.BackColor = 1;
    Glob.OutLimColor = 2;
    ComZoomLimits();
    FillRecorder canvas;
    ASSERT_TRUE(Draw2DView(canvas));
    ASSERT_GE(canvas.fills.size(), 3u);
    EXPECT_EQ(canvas.fills[0], "0,0,1011,611 1");
    // The margin left of x = 0 and below y = 0 lies outside the travel box.
    EXPECT_EQ(canvas.fills[1], "0,0,8,611 2");
    EXPECT_EQ(ViewState.View2DDirty, 0);
    canvas.fills.clear();
    EXPECT_FALSE(Draw2DView(canvas));
    EXPECT_TRUE(canvas.fills.empty());
}

TEST_F(View2DTest, GridOnlyWhenCheckedAndWideEnough) {
    ComZoomLimits();
    Glob.GridDist = 2;
    FillRecorder canvas;
    Draw2DView(canvas);
    EXPECT_EQ(canvas.pixels, 0);
    ViewMenuChecks.GridOnMnu = true;
    // The previous draw cleared the flag; without setting it again the draw would be skipped and
    // the zero count would prove nothing.
    ViewState.View2DDirty = 1;
    Draw2DView(canvas);
    EXPECT_EQ(canvas.pixels, 0) << "2 mm is under 6 pixels at this scale";
    Glob.GridDist = 50;
    ViewState.View2DDirty = 1;
    Draw2DView(canvas);
    // Grid points cover the visible window, up to X 506, not just the 400 mm of travel.
    EXPECT_EQ(canvas.pixels, 11 * 7);  // X 0..500, Y 0..300
}

}  // namespace
}  // namespace tolvex
