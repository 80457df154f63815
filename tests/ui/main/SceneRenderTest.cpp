/*
 * Renders small job paths into a recorder instead of a real GL context and checks the draw calls
 * that come out. Paths are first built layer by layer into shared storage, then RenderScene turns
 * them into indexed draws according to the settings in Glob and ViewMenuChecks. A test that
 * changes the points mode builds its paths again before rendering. The overlay text is checked
 * through the same recorder.
 */
#include "ui/main/SceneRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Glob.h"
#include "job/view/ViewMenuChecks.h"
#include "ui/main/ViewCamera.h"

namespace tolvex {
namespace {

// Records the state each indexed draw runs with.
class RecordingGl : public GlCalls {
public:
    // GL keeps width, point size, alpha and stipple until they are set again, so the setters only
    // note the latest value and DrawArray copies them into the entry it adds.
    struct DrawnArray {
        GlPrim prim;
        int count;
        float width, pointSize, alpha;
        bool stippled;
    };
    void ClearColor(float, float, float, float) override {}
    void Clear() override {}
    void LoadIdentity() override {}
    void Translate(float, float, float) override {}
    void Rotate(float, float, float, float) override {}
    void Color(float, float, float, float a) override { alpha_ = a; }
    void LineWidth(float w) override { width_ = w; }
    void PointSize(float s) override { point_ = s; }
    // A factor of 0 counts as stippling switched off.
    void LineStipple(int factor, uint16_t) override { stipple_ = factor != 0; }
    void Draw(GlPrim, const TVertex*, int) override { ++immediate; }
    void DrawArray(GlPrim prim, const TVertex*, const int32_t*, int count) override {
        arrays.push_back({prim, count, width_, point_, alpha_, stipple_});
    }
    void Bitmap(float, float, float, int, int, float, float, const uint8_t*) override { ++bitmaps; }
    void BeginOverlay(int w, int h) override { overlay.push_back("begin " + std::to_string(w) + "x" + std::to_string(h)); }
    void EndOverlay() override { overlay.push_back("end"); }
    void OverlayBitmap(float x, float y, int, int, float, float, const uint8_t*) override {
        overlay.push_back(std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    }
    std::vector<std::string> overlay;

    std::vector<DrawnArray> arrays;
    int immediate = 0, bitmaps = 0;

private:
    float alpha_ = 0, width_ = 0, point_ = 0;
    bool stipple_ = false;
};

class SceneRender : public testing::Test {
protected:
    void SetUp() override {
        ViewMenuChecks.PrejezdyMNU = false;
        Glob.GLPathAsPoints = 0;
        Glob.GLVBlockSize = 16;
        Glob.GLWorkFeedWidth = 2;
        Glob.GLWorkFeedAlpha = 0.7L;
        Glob.GLAktToolWidth = 4;
        Glob.GLAktToolAlpha = 1;
        Glob.GLRapidFeedWidth = 1;
        Glob.GLRapidFeedAlpha = 8;
        for (int l : {2, 3}) Glob.Layer[static_cast<size_t>(l)].Show = 1;
        Build();
    }
    // The paths of layers 2 and 3, in the path mode set now.
    static void Build() {
        // Clearing first keeps a second Build from adding to the paths SetUp has made.
        PathsClear();
        for (int l : {2, 3}) {
            PathsBeginLayer(l);
            PathsAddRapid({0, 0, 5, 0});
            PathsAddRapid({0, 0, 1, 0});
            PathsAddFeed({5, 0, 0, 0});
        }
    }
};

// Spindle tool -3 selects layer 3, which is drawn with width 4 and alpha 1, while layer 2 keeps
// the work feed's 2 and 0.7. The entries follow the order of the layers.
TEST_F(SceneRender, TheSpindleToolsLayerHasItsOwnWidthAndAlpha) {
    Glob.AktTool = -3;  // sign ignored
    RecordingGl gl;
    RenderScene(gl, 600);
    ASSERT_EQ(gl.arrays.size(), 2u) << "rapids hidden without the menu check";
    EXPECT_EQ(gl.arrays[0].width, 2);
    EXPECT_FLOAT_EQ(gl.arrays[0].alpha, 0.7f);
    EXPECT_EQ(gl.arrays[1].width, 4);
    EXPECT_FLOAT_EQ(gl.arrays[1].alpha, 1);
    EXPECT_EQ(gl.arrays[1].prim, GlPrim::Lines);
}

// With layer 2 hidden both entries belong to layer 3: its stippled rapids first, then its solid
// feeds.
TEST_F(SceneRender, RapidsStippledWhenCheckedAndHiddenLayersSkipped) {
    ViewMenuChecks.PrejezdyMNU = true;
    Glob.Layer[2].Show = 0;
    RecordingGl gl;
    RenderScene(gl, 600);
    ASSERT_EQ(gl.arrays.size(), 2u);
    EXPECT_TRUE(gl.arrays[0].stippled);
    EXPECT_EQ(gl.arrays[0].count, JobPaths.Layers[3].Rapid.Count);
    EXPECT_FALSE(gl.arrays[1].stippled);
}

// The feed width is 2, so the point size comes to 2 * 3 = 6.
TEST_F(SceneRender, PointsModeDrawsPointsThreeTimesTheFeedWidth) {
    Glob.GLPathAsPoints = 1;  // as a large program's reader sets it before building
    Build();
    RecordingGl gl;
    RenderScene(gl, 600);
    ASSERT_FALSE(gl.arrays.empty());
    EXPECT_EQ(gl.arrays[0].prim, GlPrim::Points);
    EXPECT_EQ(gl.arrays[0].pointSize, 6);
}

// Points mode must not reach the rapids. Lines takes two indices per segment, so an odd count
// would leave one end without a partner. The heights from 60 to 60000 repeat the check over very
// different frame sizes.
TEST_F(SceneRender, PointsModeStillDrawsRapidsAsSegments) {
    Glob.GLPathAsPoints = 1;
    PathsClear();
    PathsBeginLayer(3);
    for (int i = 0; i < 9; ++i) {
        PathsAddRapid({i * 0.3L, 0, 5, 0});
        PathsAddRapid({i * 0.3L, 2, 0, 0});
        PathsAddFeed({i * 0.3L, 3, 0, 0});
    }
    ViewMenuChecks.PrejezdyMNU = true;
    RecordingGl gl;
    for (int height : {60, 600, 6000, 60000}) {
        // The recorder only appends, so it is emptied before each height.
        gl.arrays.clear();
        RenderScene(gl, height);
        ASSERT_EQ(gl.arrays.size(), 2u);
        EXPECT_EQ(gl.arrays[0].prim, GlPrim::Lines) << height;
        EXPECT_EQ(gl.arrays[0].count % 2, 0) << height;
        EXPECT_EQ(gl.arrays[1].prim, GlPrim::Points) << height;
    }
}

// Three done points make one strip of three indices, recorded after the other draws; separate
// segments would need four.
TEST_F(SceneRender, ExecutedPathIsOneStrip) {
    Glob.GLDrawPathDone = 1;
    GlAddDonePoint(0, 0, 0);
    GlAddDonePoint(1, 0, 0);
    GlAddDonePoint(1, 1, 0);
    RecordingGl gl;
    RenderScene(gl, 600);
    EXPECT_EQ(gl.arrays.back().prim, GlPrim::LineStrip);
    EXPECT_EQ(gl.arrays.back().count, 3);
}

// The first glyph lands at 5 + 13 = 18, the next at 31 and 44, with y staying 21. Ř takes two
// bytes in UTF-8 but counts as one character, so three bitmaps come out, not four.
TEST(OverlayText, EachCharacterAdvancesThirteenPixelsInsideItsOverlay) {
    RecordingGl gl;
    GlDrawText(gl, true, "Řez", 5, 21, 640, 480);
    EXPECT_EQ(gl.overlay, (std::vector<std::string>{"begin 640x480", "18,21", "31,21", "44,21", "end"}));
}

}  // namespace
}  // namespace tolvex
