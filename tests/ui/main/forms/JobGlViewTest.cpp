/*
 * Draws the job view in a real GL window and compares the pixels with a projection worked out by
 * hand. The program is read with the view's path sink in force, its extents are computed, the view
 * paints one frame, and the green pixels must lie within the projected extents and reach their
 * edges. Camera, extents and layer colours all pass through Glob, so the steps depend on their
 * order. A second test covers the redraw timer.
 */
#include "ui/main/forms/JobGlView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "config/Glob.h"
#include "config/GlobDefaults.h"
#include "job/program/GcodeReader.h"
#include "job/geometry/PlineBuilder.h"
#include "job/view/ViewMenuChecks.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"
#include "support/TempProgDir.h"
#include "support/FormTest.h"
#include "ui/main/JobExtents.h"
#include "ui/main/JobViewPaths.h"
#include "ui/main/ViewCamera.h"

namespace tolvex {
namespace {

struct PixelBox {
    double x0, y0, x1, y1;
};

// Where the top view puts a box of program coordinates on a w x h frame.
PixelBox Projected(const AxisPos4& mn, const AxisPos4& mx, int w, int h) {
    // Half an angle of 45 degrees gives f of about 2.414. On a 400 x 300 frame the aspect is
    // 1.333, so x is scaled by about 1.811.
    const double f = 1 / std::tan(22.5 * std::numbers::pi / 180), aspect = static_cast<double>(w) / h;
    // Starts inside out, so the first corner replaces all four bounds.
    PixelBox b{1e9, 1e9, -1e9, -1e9};
    // All eight corners are projected because in perspective the face nearer to the camera spreads
    // wider than the one behind it.
    for (long double x : {mn.X, mx.X})
        for (long double y : {mn.Y, mx.Y})
            for (long double z : {mn.Z, mx.Z}) {
                const double ex = static_cast<double>(x) + Glob.PanX, ey = static_cast<double>(y) + Glob.PanY;
                // The eye looks along negative z, so -ez is the distance to divide by. Pan and
                // distance are read from Glob at the time of the call and have to be those the
                // frame was drawn with.
                const double ez = static_cast<double>(z) + Glob.PanZ + Glob.CamDist;
                // Maps -1..1 to pixels; y is turned over because image rows count downwards.
                const double px = (f / aspect * ex / -ez + 1) * w / 2, py = (1 - f * ey / -ez) * h / 2;
                b = {std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px), std::max(b.y1, py)};
            }
    return b;
}

class JobGlViewTest : public testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "GL needs a display (xvfb-run)";
        // The defaults go in first, since the lines below override single fields.
        InitGlobalCfg();
        InitParam();
        Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0;
        Glob.UseGL = 1;
        Glob.GLVBlockSize = 1000;
        Glob.GLOSout = 0.01L;
        Glob.GLFrameInterval = 80;
        Glob.Limit[0] = {3000, 3000, -500, 0};
        Glob.GLWorkFeedWidth = 1;
        Glob.GLWorkFeedAlpha = 1;
        Glob.GLPosType = 2;
        Glob.ViewMode = 1;
        // Every layer is shown in pure green, which the pixel scan relies on to tell the path from
        // the rest.
        for (auto& l : Glob.Layer) l = LayerRecord{"", 1, 0x00FF00, 1};
        ViewMenuChecks.SymbolsMNU = false;
    }
    test::FormTestState state;
};

TEST_F(JobGlViewTest, ACorpusProgramsPathLiesWhereItsExtentsPutIt) {
    const char* corpus = std::getenv("TOLVEX_CORPUS");
    const std::string file = corpus ? std::string(corpus) + "/gcode/ugs_square.nc" : std::string();
    if (file.empty() || !std::filesystem::exists(file))
        GTEST_SKIP() << "TOLVEX_CORPUS is not set or holds no gcode/ugs_square.nc";
    test::TempProgDir dir;
    GcodeCfg = RGcodeCfg{};
    GcodeCfg.KontrolaPoVymene = false;  // the program names no tool
    SaveGcodeCfg();
    // Has to be in force before the program is read, so that its moves reach the view's paths.
    ViewPathSinkScope sink(JobViewPaths());
    {
        PlineAreaScope area;
        ASSERT_TRUE(LoadGcode(file).Loaded) << [] {
            std::string s;
            for (const auto& l : test::SysLines()) s += l + "\n";
            return s;
        }();
    }
    ASSERT_TRUE(ComputeJobExtents());
    // Emptied before the view exists, so the frame cannot be drawn from these two lists.
    NcLineList.Clear();
    DeleteObjectList(ViewList.Head, ViewList.Tail, 1);
    Glob.JobFileName = "ugs_square.nc";

    TJobGlView view;
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage frame = view.grabFramebuffer();
    ASSERT_FALSE(view.Failed());
    ASSERT_EQ(Glob.GlActive, 1);
    ASSERT_EQ(frame.width(), 400);

    const PixelBox box = Projected(Glob.ExtentsMcsMin, Glob.ExtentsMcsMax, frame.width(), frame.height());
    PixelBox inked{1e9, 1e9, -1e9, -1e9};
    int green = 0, outside = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            // A pixel counts with green of 128 or more and red and blue of at most 100, so white
            // and grey are left out however bright they are.
            if (c.green() < 128 || c.red() > 100 || c.blue() > 100) continue;
            ++green;
            inked = {std::min(inked.x0, 1.0 * x), std::min(inked.y0, 1.0 * y), std::max(inked.x1, 1.0 * x),
                     std::max(inked.y1, 1.0 * y)};
            // Three pixels of slack leave room for line width and rounding.
            if (x < box.x0 - 3 || x > box.x1 + 3 || y < box.y0 - 3 || y > box.y1 + 3) ++outside;
        }
    EXPECT_GT(green, 200);
    EXPECT_EQ(outside, 0);
    // The square's path reaches the box's edges, as far as the frame shows
    // them (the fit leaves the box's upper face beyond the frame's height).
    const double w = frame.width() - 1, h = frame.height() - 1;
    // An edge beyond the frame is compared with the frame's border: a box.y0 of -20 would be
    // clamped to 0.
    EXPECT_NEAR(inked.x0, std::clamp(box.x0, 0.0, w), 6);
    EXPECT_NEAR(inked.x1, std::clamp(box.x1, 0.0, w), 6);
    EXPECT_NEAR(inked.y0, std::clamp(box.y0, 0.0, h), 6);
    EXPECT_NEAR(inked.y1, std::clamp(box.y1, 0.0, h), 6);
    EXPECT_LT(box.x1 - box.x0, w) << "the whole width is in view";
}

// The interval of 80 is the GLFrameInterval from SetUp. CloseGL must stop the timer and also clear
// UseGL and GlActive.
TEST_F(JobGlViewTest, TheScreenTimerRedrawsWhileTheViewIsActive) {
    TJobGlView view;
    view.resize(200, 150);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.grabFramebuffer();
    EXPECT_TRUE(view.GLScreenTimer.isActive());
    EXPECT_EQ(view.GLScreenTimer.interval(), 80);
    view.CloseGL();
    EXPECT_FALSE(view.GLScreenTimer.isActive());
    EXPECT_EQ(Glob.UseGL, 0);
    EXPECT_EQ(Glob.GlActive, 0);
}

}  // namespace
}  // namespace tolvex
