#include "mainwindow/view/ViewCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "config/Glob.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

class ViewCamera : public testing::Test {
protected:
    void SetUp() override {
        Glob.PanRatio = 0.1L;
        Glob.ZoomInRatio = 2;
        Glob.Limit[0] = {400, 300, -100, 0};
    }
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

TEST_F(ViewCamera, EveryPresetViewPansInBothDirections) {
    void (*presets[])() = {GlViewTop, GlViewLeft, GlViewFront};
    for (auto preset : presets) {
        preset();
        Glob.PanX = Glob.PanY = 0;
        GlPanRight();
        const float rx = Glob.PanX, ry = Glob.PanY;
        EXPECT_NE(std::hypot(rx, ry), 0) << Glob.ViewRotA << "/" << Glob.ViewRotB;
        EXPECT_NEAR(std::hypot(rx, ry), 1, 1e-5);
        GlPanLeft();
        EXPECT_NEAR(Glob.PanX, 0, 1e-5);
        EXPECT_NEAR(Glob.PanY, 0, 1e-5);
        GlPanUp();
        // Up is across right on the ground plane.
        EXPECT_NEAR(Glob.PanX * rx + Glob.PanY * ry, 0, 1e-5);
        EXPECT_NEAR(std::hypot(Glob.PanX, Glob.PanY), 1, 1e-5);
    }
}

TEST_F(ViewCamera, PresetsSetAnglesAndShowThem) {
    GlViewLeft();
    EXPECT_EQ(Glob.ViewRotA, -90);
    EXPECT_EQ(Glob.ViewRotB, 90);
    EXPECT_EQ(Glob.ViewRotStartA, -90);
    ASSERT_EQ(op.shown.size(), 2u);
    EXPECT_EQ(op.shown[0].target, AngleATarget);
    EXPECT_EQ(op.shown[0].text, " -90.000");
    EXPECT_EQ(op.shown[1].text, "  90.000");
}

TEST_F(ViewCamera, ZoomStepsDependOnTheDistance) {
    Glob.CamDist = -5;
    GlZoomIn();
    EXPECT_FLOAT_EQ(Glob.CamDist, -4.8f);
    Glob.CamDist = -100;
    GlZoomIn();
    EXPECT_FLOAT_EQ(Glob.CamDist, -97);
    GlZoomBack();
    EXPECT_FLOAT_EQ(Glob.CamDist, -99);
}

TEST_F(ViewCamera, FitsToLimitsAndToTheJobByViewMode) {
    GlZoomLimits();
    EXPECT_FLOAT_EQ(Glob.PanX, -200);
    EXPECT_FLOAT_EQ(Glob.PanY, -150);
    EXPECT_FLOAT_EQ(Glob.PanZ, 50);
    EXPECT_FLOAT_EQ(Glob.CamDist, -(400 * 1.2f + 50));
    Glob.ExtentsMcsMin = {10, 20, -5, 0};
    Glob.ExtentsMcsMax = {50, 40, 0, 0};
    Glob.RefBodGlob = {100, 100, -50, 0};
    Glob.ViewMode = 3;
    GlZoomObject();
    EXPECT_FLOAT_EQ(Glob.PanX, -20 - 110);
    EXPECT_FLOAT_EQ(Glob.PanY, -10 - 120);
    EXPECT_FLOAT_EQ(Glob.PanZ, -2.5f - (-55));
    EXPECT_FLOAT_EQ(Glob.CamDist, Glob.PanY - 40 * 1.2f);
}

TEST_F(ViewCamera, ApplyingColoursFitsTheJobOrTheLimits) {
    Glob.GLPosColor = 0x0000FF;  // red in the low byte
    Glob.ExtentsMcsMin = {0, 0, 0, 0};
    Glob.ExtentsMcsMax = {10, 10, 0, 0};
    GlApplyColours(false);
    EXPECT_EQ(GlColours.Pos, (GlRgb{1, 0, 0}));
    EXPECT_FLOAT_EQ(Glob.PanX, -200) << "no job: the travel box";
    Glob.JobFileName = "a.nc";
    GlApplyColours(false);
    EXPECT_FLOAT_EQ(Glob.PanX, -5);
    Glob.PanX = 7;
    GlApplyColours(true);
    EXPECT_FLOAT_EQ(Glob.PanX, 7);
}

TEST_F(ViewCamera, DraggingTheWholeWidthTurnsOnce) {
    GlViewTop();
    GlDragRotate(800, 0, 800, 600);
    EXPECT_NEAR(static_cast<double>(Glob.ViewRotA), -360, 1e-9);
    GlDragRotate(0, 300, 800, 600);
    EXPECT_NEAR(static_cast<double>(Glob.ViewRotB), -90, 1e-9);
}

}  // namespace
}  // namespace tolvex
