/*
 * Checks the view's camera: preset angles, panning, zooming, fitting to a box and rotating by
 * drag. The camera functions work on the global ViewState, so the tests put values into it, Glob
 * and LoadedJob, call a function and compare what ViewState then holds. Angles shown on the status
 * bar are caught by a scripted operator instead of a window.
 */
#include "mainwindow/view/ViewCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "config/Glob.h"
#include "support/ScriptedOperator.h"
#include "job/program/LoadedJob.h"
#include "job/ViewState.h"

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
    // Declared after op, so it is destroyed first and does not outlive the operator it refers to.
    OperatorScope scope{op};
};

TEST_F(ViewCamera, EveryPresetViewPansInBothDirections) {
    void (*presets[])() = {GlViewTop, GlViewLeft, GlViewFront};
    for (auto preset : presets) {
        preset();
        // From a zero pan, the pan after one step is the step vector itself, so its length and
        // direction can be measured.
        ViewState.PanX = ViewState.PanY = 0;
        GlPanRight();
        const float rx = ViewState.PanX, ry = ViewState.PanY;
        EXPECT_NE(std::hypot(rx, ry), 0) << ViewState.ViewRotA << "/" << ViewState.ViewRotB;
        EXPECT_NEAR(std::hypot(rx, ry), 1, 1e-5);
        GlPanLeft();
        EXPECT_NEAR(ViewState.PanX, 0, 1e-5);
        EXPECT_NEAR(ViewState.PanY, 0, 1e-5);
        GlPanUp();
        // Up is across right on the ground plane.
        EXPECT_NEAR(ViewState.PanX * rx + ViewState.PanY * ry, 0, 1e-5);
        EXPECT_NEAR(std::hypot(ViewState.PanX, ViewState.PanY), 1, 1e-5);
    }
}

TEST_F(ViewCamera, PresetsSetAnglesAndShowThem) {
    GlViewLeft();
    EXPECT_EQ(ViewState.ViewRotA, -90);
    EXPECT_EQ(ViewState.ViewRotB, 90);
    EXPECT_EQ(ViewState.ViewRotStartA, -90);
    ASSERT_EQ(op.shown.size(), 2u);
    EXPECT_EQ(op.shown[0].target, "StatbarAnglePosVal1");
    // Eight characters, right-aligned with three decimals: -90 gets one leading blank, 90 gets
    // two.
    EXPECT_EQ(op.shown[0].text, " -90.000");
    EXPECT_EQ(op.shown[1].text, "  90.000");
}

TEST_F(ViewCamera, ZoomStepsDependOnTheDistance) {
    // Close up the step is 0.2. From -100 a step in is 3 but a step back only 2, so back does not
    // undo in: -100, -97, -99.
    ViewState.CamDist = -5;
    GlZoomIn();
    EXPECT_FLOAT_EQ(ViewState.CamDist, -4.8f);
    ViewState.CamDist = -100;
    GlZoomIn();
    EXPECT_FLOAT_EQ(ViewState.CamDist, -97);
    GlZoomBack();
    EXPECT_FLOAT_EQ(ViewState.CamDist, -99);
}

TEST_F(ViewCamera, FitsToLimitsAndToTheJobByViewMode) {
    GlZoomLimits();
    // The pan is minus the centre of the travel box, (200, 150, -50). The distance is the longer
    // side with a fifth to spare plus half the depth: 480 + 50 = 530.
    EXPECT_FLOAT_EQ(ViewState.PanX, -200);
    EXPECT_FLOAT_EQ(ViewState.PanY, -150);
    EXPECT_FLOAT_EQ(ViewState.PanZ, 50);
    EXPECT_FLOAT_EQ(ViewState.CamDist, -(400 * 1.2f + 50));
    LoadedJob.ExtentsMcsMin = {10, 20, -5, 0};
    LoadedJob.ExtentsMcsMax = {50, 40, 0, 0};
    Glob.RefBodGlob = {100, 100, -50, 0};
    ViewState.ViewMode = 3;
    GlZoomObject();
    // In view mode 3 the work offset shifts the job: X 10..50 becomes 110..150, centre 130, so the
    // pan is -130. Z -5..0 becomes -55..-50, which gives 52.5. The distance starts from pan Y:
    // -130 - 48 = -178.
    EXPECT_FLOAT_EQ(ViewState.PanX, -20 - 110);
    EXPECT_FLOAT_EQ(ViewState.PanY, -10 - 120);
    EXPECT_FLOAT_EQ(ViewState.PanZ, -2.5f - (-55));
    EXPECT_FLOAT_EQ(ViewState.CamDist, ViewState.PanY - 40 * 1.2f);
}

TEST_F(ViewCamera, ApplyingColoursFitsTheJobOrTheLimits) {
    Glob.GLPosColor = 0x0000FF;  // red in the low byte
    LoadedJob.ExtentsMcsMin = {0, 0, 0, 0};
    LoadedJob.ExtentsMcsMax = {10, 10, 0, 0};
    GlApplyColours(false);
    EXPECT_EQ(GlColours.Pos, (GlRgb{1, 0, 0}));
    EXPECT_FLOAT_EQ(ViewState.PanX, -200) << "no job: the travel box";
    LoadedJob.JobFileName = "a.nc";
    GlApplyColours(false);
    EXPECT_FLOAT_EQ(ViewState.PanX, -5);
    // Neither fit gives 7, so finding it unchanged shows that true leaves the view where it was.
    ViewState.PanX = 7;
    GlApplyColours(true);
    EXPECT_FLOAT_EQ(ViewState.PanX, 7);
}

TEST_F(ViewCamera, DraggingTheWholeWidthTurnsOnce) {
    GlViewTop();
    GlDragRotate(800, 0, 800, 600);
    EXPECT_NEAR(static_cast<double>(ViewState.ViewRotA), -360, 1e-9);
    // Half the height stands for 90 degrees of B, whereas the full width stood for 360 of A.
    GlDragRotate(0, 300, 800, 600);
    EXPECT_NEAR(static_cast<double>(ViewState.ViewRotB), -90, 1e-9);
}

}  // namespace
}  // namespace tolvex
