#include "mainwindow/window/MainFormKeys.h"

#include <gtest/gtest.h>

#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "machine/checks/ComStatView.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/ProgramState.h"
#include "machine/sequences/ServiceDialog.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "mainwindow/view/View2D.h"
#include "mainwindow/view/ViewCamera.h"
#include "mainwindow/window/GcodeStrip.h"
#include "mainwindow/window/RefPointCommands.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

using test::Logged;
using test::SysLinesWith;

class MainFormKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.Write("Logs/.keep", "");
        Log.SetSysLogSize(200);
        saved_ = Glob;
        Glob.UseGL = 0;
        Glob.PanRatio = 0.1L;
        ViewState.View2DMin = {0, 0, 0, 0};
        ViewState.View2DMax = {100, 50, 0, 0};
    }
    void TearDown() override {
        Glob = saved_;
        MotionActive = false;
    }
    bool Shown(const std::string& target, const std::string& text) const {
        for (const auto& s : op.shown)
            if (s.target == target && s.text == text) return true;
        return false;
    }
    int Requests() const { return FeedUpRequest + FeedDownRequest + SpindleUpRequest + SpindleDownRequest; }

    test::TempProgDir dir_;
    test::ScriptedOperator op;
    OperatorScope scope{op};

private:
    TGlob saved_;
};

// During a move exactly Shift with an arrow asks for one override step and
// nothing else; the arrow alone pans.
TEST_F(MainFormKeysTest, ShiftArrowsDuringAMoveAreOverrideSteps) {
    struct Case {
        int key;
        bool* request;
        const char* line;
    };
    const Case cases[] = {{KeyArrowRight, &FeedUpRequest, "Usr:Feed up (key)"},
                          {KeyArrowLeft, &FeedDownRequest, "Usr:Feed dn (key)"},
                          {KeyArrowUp, &SpindleUpRequest, "Usr:Spindle up (key)"},
                          {KeyArrowDown, &SpindleDownRequest, "Usr:Spindle dn (key)"}};
    MotionActive = true;
    for (const Case& c : cases) {
        FeedUpRequest = FeedDownRequest = SpindleUpRequest = SpindleDownRequest = false;
        FormKeyDown(c.key, {.shift = true});
        EXPECT_TRUE(*c.request) << c.line;
        EXPECT_EQ(Requests(), 1) << c.line;
        EXPECT_TRUE(Logged(c.line));
        EXPECT_EQ(ViewState.View2DMin.X, 0);
        EXPECT_EQ(ViewState.View2DMin.Y, 0);
    }
    FeedUpRequest = FeedDownRequest = SpindleUpRequest = SpindleDownRequest = false;
    FormKeyDown(KeyArrowRight, {});
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(ViewState.View2DMin.X, 10);
    EXPECT_EQ(ViewState.View2DMax.X, 110);
    // Ctrl with Shift is not "exactly Shift": the view pans.
    FormKeyDown(KeyArrowUp, {.shift = true, .ctrl = true});
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(ViewState.View2DMin.Y, 5);
}

TEST_F(MainFormKeysTest, KeyPressDuringAMoveOnlyControlsTheRun) {
    // The ring may hold an earlier test's reference-point lines.
    const size_t before = SysLinesWith("ref. point").size();
    MotionActive = true;
    FormKeyPress('g');
    FormKeyPress('l');
    EXPECT_EQ(SysLinesWith("ref. point").size(), before);
    FormKeyPress(' ');
    EXPECT_TRUE(HaltRequest);
    EXPECT_TRUE(Logged("Usr:Halt (key)"));
}

// One key, one action: Shift+C shows the communication statistics and
// leaves the extents panel; C alone turns the panel between WCS and MCS.
TEST_F(MainFormKeysTest, ShiftCShowsTheStatisticsAloneCSwitchesTheExtents) {
    FormKeyDown('C', {.shift = true});
    EXPECT_TRUE(Shown("TComStatDialog", "1"));
    EXPECT_FALSE(MinMaxGlobal);
    EXPECT_TRUE(SysLinesWith("Usr:MinMax").empty());
    op.shown.clear();
    FormKeyDown('C', {});
    EXPECT_FALSE(Shown("TComStatDialog", "1"));
    EXPECT_TRUE(MinMaxGlobal);
    EXPECT_TRUE(Logged("Usr:MinMax:=Glob"));
    FormKeyDown('C', {});
    EXPECT_FALSE(MinMaxGlobal);
    EXPECT_TRUE(Logged("Usr:MinMax=Loc"));
}

// Shift+P opens the service dialog only while nothing moves; the mode it
// had comes back.
TEST_F(MainFormKeysTest, ShiftPOpensTheServiceDialogWhenIdle) {
    UiMode = UiIdle;
    op.Then(1, {}, ServiceDialogName);
    op.onAsk = [](const Question&) { UiMode = UiServiceDialog; };
    FormKeyDown('P', {.shift = true});
    EXPECT_EQ(UiMode, UiIdle);
    MotionActive = true;
    FormKeyDown('P', {.shift = true});
    EXPECT_EQ(op.questions.size(), 1u);
}

TEST_F(MainFormKeysTest, TheWheelZoomsTheWayTheSettingSays) {
    Glob.WheelRatio = 2;
    ViewState.View2DWidthPx = 100;
    ViewState.MouseMmX = 50, ViewState.MouseMmY = 25;
    EXPECT_TRUE(FormMouseWheel(120));
    EXPECT_EQ(ViewState.View2DHistoryCount, 4);
    EXPECT_EQ(ViewState.View2DMax.X - ViewState.View2DMin.X, 50);
    // Inverted: forward goes back out to the window before.
    Glob.CheckBoxWheel = 1;
    EXPECT_TRUE(FormMouseWheel(120));
    EXPECT_EQ(ViewState.View2DHistoryCount, 0);
    EXPECT_EQ(ViewState.View2DMax.X, 100);
    // Inverted backward zooms in, down to a window of 0.005 mm.
    ViewState.View2DMin = {0, 0, 0, 0};
    ViewState.View2DMax = {0.004L, 0.004L, 0, 0};
    EXPECT_FALSE(FormMouseWheel(-120));
    EXPECT_EQ(ViewState.View2DHistoryCount, 0);
}

// In 3D a wheel notch zooms and an arrow pans the camera by a step, and the
// view is told that the camera is moving; an arrow taken as an override
// step during a move tells it nothing.
TEST_F(MainFormKeysTest, In3DTheWheelAndTheArrowsStepTheCameraAndTellTheView) {
    Glob.UseGL = 1;
    Glob.ZoomInRatio = 2;
    ViewState.CamDist = -100;
    ViewState.PanX = ViewState.PanY = 0;
    ViewState.ViewRotA = ViewState.ViewRotB = 0;
    GlUpdatePanFactors();
    const struct {
        const char* name;
        void (*step)();
    } steps[] = {
        {"wheel forward", [] { FormMouseWheel(120); }},        {"wheel back", [] { FormMouseWheel(-120); }},
        {"left", [] { FormKeyDown(KeyArrowLeft, {}); }},        {"right", [] { FormKeyDown(KeyArrowRight, {}); }},
        {"up", [] { FormKeyDown(KeyArrowUp, {}); }},            {"down", [] { FormKeyDown(KeyArrowDown, {}); }},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        op.shown.clear();
        const float camDist = ViewState.CamDist, panX = ViewState.PanX, panY = ViewState.PanY;
        st.step();
        EXPECT_TRUE(ViewState.CamDist != camDist || ViewState.PanX != panX || ViewState.PanY != panY);
        EXPECT_TRUE(Shown("GlView", GlCameraStepping));
    }
    op.shown.clear();
    MotionActive = true;
    const float panX = ViewState.PanX;
    FormKeyDown(KeyArrowLeft, {.shift = true});
    EXPECT_EQ(ViewState.PanX, panX);
    EXPECT_FALSE(Shown("GlView", GlCameraStepping));
}

TEST_F(MainFormKeysTest, TheWindowKeepsItsMinimumSizeAndTheStripItsRows) {
    Glob.MinScreenSizeX = 800;
    Glob.MinScreenSizeY = 600;
    MainWindowGeometry = {640, 480, 426 + 60, 416};
    FormResize();
    EXPECT_EQ(MainWindowGeometry.width, 800);
    EXPECT_EQ(MainWindowGeometry.height, 600);
    EXPECT_TRUE(Shown("TMainForm.Size", "800;600"));
    EXPECT_EQ(GcodeStrip.height, 60);
    EXPECT_EQ(GcodeStrip.lastRow, 3);
    // The poll timer stays off until the window was shown and the start-up ended.
    EXPECT_TRUE(Shown("TMainForm.IntTimer", "0"));
    EXPECT_FALSE(Shown("TMainForm.IntTimer", "1"));
    op.shown.clear();
    MainWindowGeometry = {1024, 768, 500, 416};
    FormResize();
    EXPECT_FALSE(Shown("TMainForm.Size", "1024;768"));
}

}  // namespace
}  // namespace tolvex
