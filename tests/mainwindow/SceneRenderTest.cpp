#include "tools/SpindleTool.h"
#include "mainwindow/view/SceneRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/AppState.h"
#include "base/Operator.h"
#include "support/ScriptedOperator.h"
#include "support/TrochoidRows.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "machine/Positions.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/RefPointDialog.h"
#include "mainwindow/view/ViewSymbols.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/NcProgram.h"
#include "job/program/LoadedProgramView.h"
#include "job/ViewMenuChecks.h"
#include "job/view/ViewPaths.h"
#include "mainwindow/view/JobViewPaths.h"
#include "mainwindow/view/ViewCamera.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

// Records the state each indexed draw runs with.
class RecordingGl : public SilentGlCalls {
public:
    struct DrawnArray {
        GlPrim prim;
        int count;
        float width, pointSize, alpha;
        bool stippled, smooth, blended;
        std::vector<TVertex> vertices;  // of a draw without indices
    };
    void Color(float, float, float, float a) override { alpha_ = a; }
    void LineWidth(float w) override { width_ = w; }
    void PointSize(float s) override { point_ = s; }
    void PointSmooth(bool on) override { smooth_ = on; }
    void Blend(bool on) override { blend_ = on; }
    void LineStipple(int factor, uint16_t) override { stipple_ = factor != 0; }
    void Draw(GlPrim prim, const TVertex* v, int count) override {
        ++immediate;
        if (prim == GlPrim::Lines) lines.push_back({std::vector<TVertex>(v, v + count), width_});
    }
    void DrawArray(GlPrim prim, const TVertex* v, const int32_t* idx, int count) override {
        arrays.push_back({prim, count, width_, point_, alpha_, stipple_, smooth_, blend_,
                          idx ? std::vector<TVertex>() : std::vector<TVertex>(v, v + count)});
    }
    void Bitmap(float x, float y, float z, int w, int h, float ox, float oy, const uint8_t* bits) override {
        ++bitmaps;
        placed.push_back({{x, y, z}, w, h, ox, oy, alpha_, bits});
    }
    void BeginOverlay(int w, int h) override { overlay.push_back("begin " + std::to_string(w) + "x" + std::to_string(h)); }
    void EndOverlay() override { overlay.push_back("end"); }
    void OverlayBitmap(float x, float y, int, int, float, float, const uint8_t*) override {
        overlay.push_back(std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    }
    std::vector<std::string> overlay;
    bool Smooth() const { return smooth_; }
    bool Blended() const { return blend_; }

    struct Placed {
        TVertex at;
        int width, height;
        float originX, originY, alpha;
        const uint8_t* bits;
    };
    struct DrawnLines {
        std::vector<TVertex> v;
        float width;
    };
    std::vector<DrawnArray> arrays;
    std::vector<Placed> placed;
    std::vector<DrawnLines> lines;
    int immediate = 0, bitmaps = 0;

private:
    float alpha_ = 0, width_ = 0, point_ = 0;
    bool stipple_ = false;
    bool smooth_ = true;  // as the view's state sets it
    bool blend_ = true;
};

class SceneRender : public testing::Test {
protected:
    // A camera straight from above at the origin, and layer 2 opened in
    // blocks large enough for a path of a hundred thousand moves.
    static void BeginLargeLayer() {
        Glob.GLVBlockSize = 1 << 20;
        ViewState.ViewRotA = ViewState.ViewRotB = 0;
        ViewMenuChecks.ToolCam3dMnu = false;
        Glob.RefBodGlob = Glob.RefBodLoc = AxisPos4{};
        PathsClear();
        PathsBeginLayer(2);
    }
    // The same, after a rapid to the path's start.
    static void BeginLargeFeedLayer() {
        BeginLargeLayer();
        PathsAddRapid({0, 0, 1, 0});
    }
    void SetUp() override {
        ViewMenuChecks.PrejezdyMNU = false;
        ViewState.GLPathAsPoints = 0;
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
        PathsClear();
        for (int l : {2, 3}) {
            PathsBeginLayer(l);
            PathsAddRapid({0, 0, 5, 0});
            PathsAddRapid({0, 0, 1, 0});
            PathsAddFeed({5, 0, 0, 0});
        }
    }
};

TEST_F(SceneRender, TheSpindleToolsLayerHasItsOwnWidthAndAlpha) {
    SpindleTool.AktTool = -3;  // sign ignored
    RecordingGl gl;
    RenderScene(gl, 600);
    ASSERT_EQ(gl.arrays.size(), 2u) << "rapids hidden without the menu check";
    EXPECT_EQ(gl.arrays[0].width, 2);
    EXPECT_FLOAT_EQ(gl.arrays[0].alpha, 0.7f);
    EXPECT_EQ(gl.arrays[1].width, 4);
    EXPECT_FLOAT_EQ(gl.arrays[1].alpha, 1);
    EXPECT_EQ(gl.arrays[1].prim, GlPrim::Lines);
}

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

TEST_F(SceneRender, PointsModeDrawsPointsThreeTimesTheFeedWidth) {
    ViewState.GLPathAsPoints = 1;  // as a large program's reader sets it before building
    Build();
    RecordingGl gl;
    RenderScene(gl, 600);
    ASSERT_FALSE(gl.arrays.empty());
    EXPECT_EQ(gl.arrays[0].prim, GlPrim::Points);
    EXPECT_EQ(gl.arrays[0].pointSize, 6);
}

TEST_F(SceneRender, PointsModeStillDrawsRapidsAsSegments) {
    ViewState.GLPathAsPoints = 1;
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
        gl.arrays.clear();
        RenderScene(gl, height);
        ASSERT_EQ(gl.arrays.size(), 2u);
        EXPECT_EQ(gl.arrays[0].prim, GlPrim::Lines) << height;
        EXPECT_EQ(gl.arrays[0].count % 2, 0) << height;
        EXPECT_EQ(gl.arrays[1].prim, GlPrim::Points) << height;
    }
}

// A standing frame draws a path of points as smoothed discs; while the
// camera moves the same points go out as plain squares of the same size,
// unblended only where the layer's colour is opaque, and the frames after
// find the smoothing and blending on again.
TEST_F(SceneRender, WhileTheCameraMovesAPathOfPointsIsDrawnAsTheSamePlainSquares) {
    ViewState.GLPathAsPoints = 1;
    SpindleTool.AktTool = 3;  // layer 3 opaque, layer 2 translucent
    Build();
    ViewState.CamDist = -50;
    ViewState.PanX = ViewState.PanY = ViewState.PanZ = 0;
    for (PathRoute route : {PathRoute::Culled, PathRoute::Moving, PathRoute::Culled}) {
        RecordingGl gl;
        RenderScene(gl, 600, 800, route);
        const bool moving = route == PathRoute::Moving;
        SCOPED_TRACE(moving ? "moving" : "standing");
        std::vector<RecordingGl::DrawnArray> points;
        for (const auto& a : gl.arrays)
            if (a.prim == GlPrim::Points) points.push_back(a);
        ASSERT_EQ(points.size(), 2u) << "a layer's points each";
        for (const auto& p : points) {
            EXPECT_EQ(p.pointSize, 6);
            EXPECT_EQ(p.smooth, !moving);
            EXPECT_EQ(p.blended, !moving || p.alpha < 1) << p.alpha;
            ASSERT_EQ(p.vertices.size(), 1u) << "the feed's end";
            EXPECT_EQ(p.vertices[0].x, 5);
        }
        EXPECT_TRUE(gl.Smooth());
        EXPECT_TRUE(gl.Blended());
    }
    SpindleTool.AktTool = 0;
}

TEST_F(SceneRender, AZoomedInFrameSendsOnlyTheRunsItShows) {
    // Rows 1 mm apart up the Y axis: each run of the array holds a few
    // neighbouring rows, far from most others.
    Glob.GLVBlockSize = 1 << 20;
    PathsClear();
    PathsBeginLayer(2);
    for (int row = 0; row < 10000; ++row) PathsAddFeed({row % 2 ? 0.0L : 50.0L, static_cast<long double>(row), 0, 0});
    const int32_t all = JobPaths.Layers[2].Feed.Count;
    ASSERT_GT(all, 4 * PathChunkVertices);
    ViewState.ViewRotA = ViewState.ViewRotB = 0;
    ViewMenuChecks.ToolCam3dMnu = false;
    Glob.RefBodGlob = Glob.RefBodLoc = AxisPos4{};
    // 100 mm above row 2000, so that only the rows near it show.
    ViewState.CamDist = -100;
    ViewState.PanX = -25, ViewState.PanY = -2000, ViewState.PanZ = 0;
    auto sent = [&](int width, PathRoute route) {
        RecordingGl gl;
        RenderScene(gl, 600, width, route);
        int n = 0;
        for (const auto& a : gl.arrays) n += a.count;
        return n;
    };
    EXPECT_EQ(sent(800, PathRoute::Whole), all);
    EXPECT_EQ(sent(0, PathRoute::Culled), all) << "without its width the frame leaves nothing out";
    const int culled = sent(800, PathRoute::Culled);
    EXPECT_GT(culled, 0);
    EXPECT_LE(culled, 2 * PathChunkVertices) << "the rows in view lie in one or two runs";
    // Beside the rows nothing is sent.
    ViewState.PanX = 500;
    EXPECT_EQ(sent(800, PathRoute::Culled), 0);
}

// Seen from close, no coarser level stands for the path: what the frame
// sends is the path thinned to the picture. A pass gone over again at the
// same depth shows nothing more, and a move added is sent at once.
TEST_F(SceneRender, AFrameSendsAPathGoneOverAgainAsItSendsItOnce) {
    Glob.GLVBlockSize = 1 << 20;
    ViewState.ViewRotA = ViewState.ViewRotB = 0;
    ViewMenuChecks.ToolCam3dMnu = false;
    Glob.RefBodGlob = Glob.RefBodLoc = AxisPos4{};
    // 30 mm above the middle of rows 1 mm apart and 50 mm long: each row
    // crosses the picture, its ends beyond it.
    ViewState.CamDist = -30;
    ViewState.PanX = -25, ViewState.PanY = -50, ViewState.PanZ = 0;
    auto build = [](int passes) {
        PathsClear();
        PathsBeginLayer(2);
        for (int pass = 0; pass < passes; ++pass) {
            PathsAddRapid({50, 0, 0, 0});
            for (int row = 0; row < 100; ++row) PathsAddFeed({row % 2 ? 0.0L : 50.0L, static_cast<long double>(row), 0, 0});
        }
        PathsBuilt();
    };
    auto sent = [&](PathRoute route) {
        RecordingGl gl;
        RenderScene(gl, 600, 800, route);
        int n = 0;
        for (const auto& a : gl.arrays) n += a.count;
        return n;
    };
    build(1);
    const int once = sent(PathRoute::Culled);
    EXPECT_GT(once, 2 * 20) << "the twenty-odd rows in view";
    EXPECT_LT(once, 2 * 40) << "and the rows beyond the picture are not sent";
    build(5);
    EXPECT_GT(sent(PathRoute::Whole), 5 * 2 * 99);
    EXPECT_EQ(sent(PathRoute::Culled), once);
    // A new move in view is sent with the next frame; one gone over again is not.
    PathsAddFeed({25, 50.5L, 0, 0});
    EXPECT_EQ(sent(PathRoute::Culled), once + 2);
    PathsAddFeed({0, 49, 0, 0});
    PathsAddFeed({50, 50, 0, 0});
    EXPECT_EQ(sent(PathRoute::Culled), once + 4) << "only the way from the new move to row 49 is new";
    ResetJobPaths();
}

// A dense path in view goes out in several draws, so that the GL can draw
// one while the next is made ready: together they send each segment once,
// both ends together, in the path's order, as one draw would.
TEST_F(SceneRender, ADensePathGoesOutInPiecesInItsOwnOrder) {
    // 1,000 rows 0.25 mm apart, each of ten 5 mm moves, seen whole from
    // 350 mm: rows half a pixel apart, every move a picture of its own.
    BeginLargeLayer();
    for (int row = 0; row < 1000; ++row)
        for (int k = 0; k <= 10; ++k)
            PathsAddFeed({row % 2 ? 50.0L - 5 * k : 5.0L * k, row * 0.25L, 0, 0});
    PathsBuilt();
    ViewState.CamDist = -350;
    ViewState.PanX = -25, ViewState.PanY = -125, ViewState.PanZ = 0;
    const TPathArray& path = JobPaths.Layers[2].Feed;
    RecordingGl gl;
    RenderScene(gl, 600, 800, PathRoute::Culled);
    std::vector<TVertex> sent;
    int pieces = 0;
    for (const auto& a : gl.arrays) {
        if (a.prim != GlPrim::Lines) continue;
        ++pieces;
        EXPECT_EQ(a.count % 2, 0) << "a piece ends between two segments";
        sent.insert(sent.end(), a.vertices.begin(), a.vertices.end());
    }
    EXPECT_GT(pieces, 1);
    // Each sent segment is the path's next one at or after the last sent;
    // one shorter than a pixel (the way from row to row) goes a pixel long
    // about its middle.
    auto same = [](const TVertex& a, const TVertex& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    auto sameOrLengthened = [&](const TVertex& a, const TVertex& b, const TVertex& sa, const TVertex& sb) {
        if (same(a, sa) && same(b, sb)) return true;
        const float dx = b.x - a.x, dy = b.y - a.y, sdx = sb.x - sa.x, sdy = sb.y - sa.y;
        return std::fabs((a.x + b.x) - (sa.x + sb.x)) < 1e-3f && std::fabs((a.y + b.y) - (sa.y + sb.y)) < 1e-3f &&
               std::fabs(dx * sdy - dy * sdx) < 1e-4f && dx * sdx + dy * sdy > dx * dx + dy * dy;
    };
    int32_t at = 0;
    for (size_t i = 0; i + 1 < sent.size(); i += 2) {
        while (at + 1 < path.Count && !sameOrLengthened(path.Vtx[static_cast<size_t>(at)],
                                                        path.Vtx[static_cast<size_t>(at) + 1], sent[i], sent[i + 1]))
            at += 2;
        ASSERT_LT(at + 1, path.Count) << "segment " << i / 2 << " sent out of order, twice or not the path's";
        at += 2;
    }
    EXPECT_GT(sent.size(), static_cast<size_t>(path.Count) / 2) << "most of the moves show";
    ResetJobPaths();
}

// A frame leaves out only runs of the path that show nothing: with every
// run's box widened to the whole path's, so that no run is left out, it
// sends the same vertices in the same order. Rings round the point looked
// at, most of them far beyond the picture, some crossing its edges, one of
// deep plunges, and moves across the middle whose ends lie far beyond it;
// seen from above, tilted, and from within the rings, where most of them
// lie behind the camera.
TEST_F(SceneRender, AFrameLeavesOutOnlyTheRunsThatShowNothing) {
    struct View {
        const char* name;
        long double rotA, rotB, camDist;
    };
    const View views[] = {
        {"from above", 0, 0, -30},
        {"tilted", 35, 60, -30},
        {"from within, tilted", 80, 10, -5},
    };
    Glob.GLVBlockSize = 1 << 20;
    ViewMenuChecks.ToolCam3dMnu = false;
    ViewMenuChecks.PrejezdyMNU = true;
    Glob.RefBodGlob = Glob.RefBodLoc = AxisPos4{};
    const long double cx = 25, cy = 50;
    PathsClear();
    PathsBeginLayer(2);
    // Radius and depth of cut in mm; the deep one's moves plunge far below
    // the picture seen tilted.
    const std::pair<long double, long double> rings[] = {{500, 1}, {9, 1}, {12, 1}, {15, 1}, {40, 1}, {30, 60}};
    for (const auto& [radius, depth] : rings) {
        for (int k = 0; k <= 720; ++k) {
            const long double turn = k * std::numbers::pi_v<long double> / 360;
            const AxisPos4 on{cx + radius * std::cos(turn), cy + radius * std::sin(turn), -depth / 2 * (k % 3), 0};
            const AxisPos4 opposite{2 * cx - on.X, 2 * cy - on.Y, -3, 0};
            // Across the middle and back: runs beyond the picture but for it.
            if (radius > 100 && (k == 45 || k == 225)) PathsAddFeed(opposite);
            PathsAddFeed(on);
            if (radius > 100 && k % 90 == 45) PathsAddRapid({opposite.X, opposite.Y, 5, 0}), PathsAddRapid(on);
        }
    }
    PathsBuilt();
    TPathArray& feed = JobPaths.Layers[2].Feed;
    TPathArray& rapid = JobPaths.Layers[2].Rapid;
    ASSERT_GT(feed.Count, 8 * PathChunkVertices);
    const auto frame = [](PathRoute route) {
        RecordingGl gl;
        RenderScene(gl, 600, 800, route);
        std::vector<TVertex> sent;
        for (const auto& a : gl.arrays) sent.insert(sent.end(), a.vertices.begin(), a.vertices.end());
        return sent;
    };
    const auto same = [](const std::vector<TVertex>& a, const std::vector<TVertex>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const TVertex& p, const TVertex& q) {
                   return p.x == q.x && p.y == q.y && p.z == q.z;
               });
    };
    const TChunkBoxes feedBoxes = feed.Boxes, rapidBoxes = rapid.Boxes;
    const auto widen = [](TChunkBoxes& boxes) {
        TChunkBox whole = boxes.front();
        for (const TChunkBox& b : boxes) {
            whole.lo = {std::min(whole.lo.x, b.lo.x), std::min(whole.lo.y, b.lo.y), std::min(whole.lo.z, b.lo.z)};
            whole.hi = {std::max(whole.hi.x, b.hi.x), std::max(whole.hi.y, b.hi.y), std::max(whole.hi.z, b.hi.z)};
        }
        std::fill(boxes.begin(), boxes.end(), whole);
    };
    for (const View& v : views) {
        ViewState.ViewRotA = v.rotA, ViewState.ViewRotB = v.rotB, ViewState.CamDist = v.camDist;
        ViewState.PanX = -cx, ViewState.PanY = -cy, ViewState.PanZ = 0;
        for (PathRoute route : {PathRoute::Culled, PathRoute::Moving}) {
            feed.Boxes = feedBoxes, rapid.Boxes = rapidBoxes;
            const std::vector<TVertex> culled = frame(route);
            widen(feed.Boxes), widen(rapid.Boxes);
            const std::vector<TVertex> whole = frame(route);
            EXPECT_FALSE(whole.empty()) << v.name;
            EXPECT_TRUE(same(culled, whole)) << v.name << ", moving " << (route == PathRoute::Moving) << ": "
                                             << culled.size() << " vertices sent against " << whole.size();
        }
    }
    // From above the outer ring's runs lie beyond the picture but for the
    // moves across it, whose ends lie beyond it too: each is sent.
    feed.Boxes = feedBoxes, rapid.Boxes = rapidBoxes;
    ViewState.ViewRotA = ViewState.ViewRotB = 0, ViewState.CamDist = -30;
    RecordingGl gl;
    RenderScene(gl, 600, 800, PathRoute::Culled);
    int across = 0;
    for (const auto& a : gl.arrays)
        for (size_t i = 0; !a.stippled && i + 1 < a.vertices.size(); i += 2)
            across += std::hypot(a.vertices[i].x - a.vertices[i + 1].x, a.vertices[i].y - a.vertices[i + 1].y) > 900;
    EXPECT_EQ(across, 4) << "twice across the middle and back";
    ResetJobPaths();
}

// Keeps one picture as a view does: put back when asked for its key.
class KeepingGl : public RecordingGl {
public:
    void KeepPicture(uint64_t key) override { kept_ = key, held_ = true, ++kept; }
    bool RestorePicture(uint64_t key) override {
        const bool hit = held_ && key == kept_;
        restored += hit;
        return hit;
    }
    int kept = 0, restored = 0;

private:
    uint64_t kept_ = 0;
    bool held_ = false;
};

TEST_F(SceneRender, AKeptPictureStandsOnlyForTheFrameItWasDrawnFor) {
    Glob.GLDrawPathDone = 1;
    GlAddDonePoint(0, 0, 0);
    GlAddDonePoint(1, 0, 0);
    ViewMenuChecks.ToolCam3dMnu = false;
    struct Change {
        const char* name;
        void (*apply)();
    };
    const Change changes[] = {
        {"turned", [] { ViewState.ViewRotA += 0.5L; }},
        {"tilted", [] { ViewState.ViewRotB += 0.5L; }},
        {"panned", [] { ViewState.PanX += 1; }},
        {"zoomed", [] { ViewState.CamDist -= 1; }},
        {"layer hidden", [] { Glob.Layer[2].Show = 0; }},
        {"layer's colour", [] { Glob.Layer[3].Color ^= 0xFF; }},
        {"spindle's layer", [] { SpindleTool.AktTool = 3; }},
        {"rapids shown", [] { ViewMenuChecks.PrejezdyMNU = !ViewMenuChecks.PrejezdyMNU; }},
        {"path grew", [] { PathsAddFeed({7, 1, 0, 0}); }},
        {"path rebuilt alike", [] { Build(); }},
        {"work origin moved", [] { Glob.RefBodGlob.X += 1; }},
        {"travel limits", [] { Glob.Limit[0][0] += 10; }},
    };
    KeepingGl gl;
    auto pathArrays = [&] {
        gl.arrays.clear();
        RenderScene(gl, 600, 800);
        // The executed path closes every frame; what is before it is the paths.
        EXPECT_FALSE(gl.arrays.empty());
        EXPECT_EQ(gl.arrays.back().prim, GlPrim::LineStrip) << "the executed path is drawn on every frame";
        return gl.arrays.size() - 1;
    };
    ASSERT_GT(pathArrays(), 0u);
    EXPECT_EQ(gl.kept, 1);
    EXPECT_EQ(pathArrays(), 0u) << "a standing frame puts back the picture";
    EXPECT_EQ(gl.restored, 1);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        const int restored = gl.restored;
        gl.immediate = 0;
        pathArrays();
        EXPECT_EQ(gl.restored, restored) << "the picture kept before the change is not put back";
        EXPECT_GT(gl.immediate, 0) << "the table and the rotation centre are drawn again";
        pathArrays();
        EXPECT_EQ(gl.restored, restored + 1) << "the new picture stands while nothing changes";
    }
    // Another viewport's picture is not the kept one, though no call differs.
    const int restored = gl.restored;
    RenderScene(gl, 600, 801);
    EXPECT_EQ(gl.restored, restored);
}

// A band of long moves lying over one another, their ends staggered (no
// two share the cells of their ends), is sent thinned to the moves that do
// not lie along others, and thinner still while the operator turns the
// camera; rapids, stippled, are sent alike both ways. The picture such a
// frame keeps is never put back for a standing one, nor the other way round.
TEST_F(SceneRender, LongMovesLyingAlongOthersAreSentOnceTheMoreSoWhileTheCameraTurns) {
    Glob.GLVBlockSize = 1 << 20;
    ViewState.ViewRotA = ViewState.ViewRotB = 0;
    ViewMenuChecks.ToolCam3dMnu = false;
    ViewMenuChecks.PrejezdyMNU = true;
    Glob.RefBodGlob = Glob.RefBodLoc = AxisPos4{};
    // 300 rows 0.02 mm apart (a twenty-fifth of a pixel from 350 mm), each a
    // move about 50 mm long whose ends shift by a pixel or more from row to
    // row, and a rapid back over it.
    PathsClear();
    PathsBeginLayer(2);
    for (int row = 0; row < 300; ++row) {
        const long double y = row * 0.02L;
        PathsAddRapid({(row % 7) * 0.7L, y, 0, 0});
        PathsAddFeed({50 - (row % 5) * 0.6L, y, 0, 0});
    }
    PathsBuilt();
    ViewState.CamDist = -350;
    ViewState.PanX = -25, ViewState.PanY = -3, ViewState.PanZ = 0;
    auto sent = [&](PathRoute route, bool stippled) {
        RecordingGl gl;
        RenderScene(gl, 600, 800, route);
        int n = 0;
        for (const auto& a : gl.arrays)
            if (a.prim == GlPrim::Lines && a.stippled == stippled) n += a.count;
        return n;
    };
    const int whole = sent(PathRoute::Whole, false), standing = sent(PathRoute::Culled, false),
              moving = sent(PathRoute::Moving, false);
    EXPECT_EQ(whole, 2 * 300);
    EXPECT_GT(moving, 0);
    EXPECT_LT(standing, whole / 3) << "the rows lie a twenty-fifth of a pixel apart";
    EXPECT_LT(moving, standing * 3 / 4) << "while the camera turns the weighing reaches twice as far";
    EXPECT_EQ(sent(PathRoute::Moving, true), sent(PathRoute::Culled, true));
    EXPECT_GT(sent(PathRoute::Culled, true), 0);

    KeepingGl gl;
    RenderScene(gl, 600, 800, PathRoute::Moving);
    RenderScene(gl, 600, 800, PathRoute::Moving);
    EXPECT_EQ(gl.restored, 1) << "a moving frame's picture stands while the camera does";
    RenderScene(gl, 600, 800, PathRoute::Culled);
    EXPECT_EQ(gl.restored, 1) << "the camera stopped: the exact picture is drawn";
    RenderScene(gl, 600, 800, PathRoute::Moving);
    EXPECT_EQ(gl.restored, 1);
    ResetJobPaths();
}

// Rows of trochoidal loops too many to thin within a moving frame: 20 rows
// 10 mm apart of 500 loops 0.5 mm apart, each circle of radius 1.5 mm cut
// into 32 chords of 0.3 mm. From 400 mm a cell of 0.25 mm spans less than
// the line's half width, so the standing frame thins that level.
TEST_F(SceneRender, WhileTheCameraTurnsAPathTooLargeToThinIsDrawnByItsCoarseCells) {
    BeginLargeFeedLayer();
    test::AddTrochoidRows(20, 500);
    PathsBuilt();
    const TPathArray& feed = JobPaths.Layers[2].Feed;
    ASSERT_GT(static_cast<size_t>(feed.Levels[2].size()), MovingFrameVertices) << "too large to thin while moving";
    ViewState.CamDist = -400;
    ViewState.PanX = -125, ViewState.PanY = -100, ViewState.PanZ = 0;
    bool smoothAfter = true;
    auto frame = [&](PathRoute route) {
        RecordingGl gl;
        RenderScene(gl, 600, 800, route);
        smoothAfter = gl.Smooth();
        return gl.arrays;
    };
    const auto standing = frame(PathRoute::Culled);
    long long standingSent = 0;
    for (const auto& a : standing) {
        EXPECT_EQ(a.prim, GlPrim::Lines) << "the standing frame draws the path's lines";
        standingSent += a.count;
    }
    // The cells that hold a vertex of the path, of the coarsest level's size.
    const float cell = PathLevelCell[0];
    auto cellOf = [&](float x, float y) {
        return std::pair{static_cast<int>(std::floor(x / cell)), static_cast<int>(std::floor(y / cell))};
    };
    std::vector<std::pair<int, int>> pathCells;
    for (int32_t i = 0; i < feed.Count; ++i) pathCells.push_back(cellOf(feed.Vtx[i].x, feed.Vtx[i].y));
    std::sort(pathCells.begin(), pathCells.end());
    pathCells.erase(std::unique(pathCells.begin(), pathCells.end()), pathCells.end());
    auto holds = [&](std::pair<int, int> c) { return std::binary_search(pathCells.begin(), pathCells.end(), c); };

    const auto moving = frame(PathRoute::Moving);
    EXPECT_TRUE(smoothAfter) << "the tool's marker and the frames after are smoothed again";
    long long movingSent = 0;
    std::vector<std::pair<int, int>> squares;
    for (const auto& a : moving) {
        movingSent += a.count;
        if (a.prim != GlPrim::Points) continue;
        EXPECT_GE(a.pointSize, MovingCellPixels) << "a square as large as its cell";
        EXPECT_FALSE(a.smooth) << "drawn square, not as a smoothed disc";
        for (const TVertex& v : a.vertices) {
            // Each square sits at the centre of a cell, next to one the path passes.
            EXPECT_FLOAT_EQ(std::fmod(v.x / cell + 1000, 1.0f), 0.5f);
            EXPECT_FLOAT_EQ(std::fmod(v.y / cell + 1000, 1.0f), 0.5f);
            const auto c = cellOf(v.x, v.y);
            bool near = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) near = near || holds({c.first + dx, c.second + dy});
            EXPECT_TRUE(near) << v.x << ", " << v.y;
            squares.push_back(c);
        }
    }
    ASSERT_FALSE(squares.empty()) << "the dense cells are drawn as squares";
    EXPECT_LT(movingSent * 10, standingSent) << movingSent << " vertices sent against " << standingSent;
    // Every cell the path passes shows: a square in it or next to it.
    std::sort(squares.begin(), squares.end());
    int bare = 0;
    for (const auto& c : pathCells) {
        bool near = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                near = near || std::binary_search(squares.begin(), squares.end(), std::pair{c.first + dx, c.second + dy});
        bare += !near;
    }
    EXPECT_EQ(bare, 0) << "of " << pathCells.size() << " cells the path passes";
    // The camera stopped: the exact picture again.
    const auto again = frame(PathRoute::Culled);
    ASSERT_EQ(again.size(), standing.size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].prim, standing[i].prim);
        EXPECT_EQ(again[i].count, standing[i].count);
    }
    ResetJobPaths();
}

// The rows of loops above gone over three times, as a trochoidal pocket's
// passes go, and beside them moves between two of the level's cells and two
// squares of the grid long (a square each while the camera moves) and moves
// of two squares and more (lines): each square the level's short moves and
// those moves lie in is sent once, the level's cells doubled to the grid,
// and no other.
TEST_F(SceneRender, WhileTheCameraTurnsEachSquareOfTheCoarseGridIsSentOnce) {
    BeginLargeFeedLayer();
    for (int pass = 0; pass < 3; ++pass) test::AddTrochoidRows(8, 450);
    for (int hop = 0; hop < 40; ++hop) PathsAddFeed({hop * 5.0L, 95.0L + (hop % 2) * 3, -1, 0});
    for (int line = 0; line < 6; ++line) PathsAddFeed({(line % 2) * 200.0L, 110.0L + line * 9, -1, 0});
    PathsBuilt();
    ViewState.CamDist = -400;
    ViewState.PanX = -110, ViewState.PanY = -70, ViewState.PanZ = 0;
    RecordingGl gl;
    RenderScene(gl, 600, 800, PathRoute::Moving);
    std::vector<std::array<long long, 3>> squares;
    float side = 0;
    int lines = 0;
    for (const auto& a : gl.arrays) {
        if (a.prim == GlPrim::Lines) lines += a.count;
        if (a.prim != GlPrim::Points) continue;
        side = a.pointSize;
        for (const TVertex& v : a.vertices)
            squares.push_back({std::llround(v.x / PathLevelCell[0] - 0.5), std::llround(v.y / PathLevelCell[0] - 0.5),
                               std::llround(v.z / PathLevelCell[0] - 0.5)});
    }
    // From 400 mm, 600 pixels high, a millimetre spans 1.8 pixels: the level
    // of 1 mm cells, doubled twice to squares of 4 mm (7.2 pixels).
    const float pixelsPerMm = 300 / std::tan(std::numbers::pi_v<float> / 8) / 400;
    ASSERT_NEAR(side, PathLevelCell[0] * pixelsPerMm, 0.01);
    const TVertexPointer& level = JobPaths.Layers[2].Feed.Levels[1];
    const double square = PathLevelCell[0];
    std::vector<std::array<long long, 3>> expected;
    for (size_t i = 0; i + 1 < level.size(); i += 2) {
        const TVertex& p = level[i];
        const TVertex& q = level[i + 1];
        const double dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
        if (dx * dx + dy * dy + dz * dz >= 4 * square * square) continue;
        expected.push_back({static_cast<long long>(std::floor((p.x + q.x) / 2 / square)),
                            static_cast<long long>(std::floor((p.y + q.y) / 2 / square)),
                            static_cast<long long>(std::floor((p.z + q.z) / 2 / square))});
    }
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    const size_t sent = squares.size();
    std::sort(squares.begin(), squares.end());
    squares.erase(std::unique(squares.begin(), squares.end()), squares.end());
    EXPECT_EQ(sent, squares.size()) << "each square once";
    EXPECT_EQ(squares, expected);
    EXPECT_GT(lines, 0) << "the moves of two squares and more stay lines";
    // Opaque squares go unblended, translucent ones blended; the lines and
    // what follows blended always.
    for (const long double alpha : {1.0L, 0.7L}) {
        Glob.GLWorkFeedAlpha = alpha;
        RecordingGl again;
        RenderScene(again, 600, 800, PathRoute::Moving);
        bool anySquares = false;
        for (const auto& a : again.arrays) {
            anySquares = anySquares || a.prim == GlPrim::Points;
            EXPECT_EQ(a.blended, a.prim != GlPrim::Points || alpha < 1) << static_cast<double>(alpha);
        }
        EXPECT_TRUE(anySquares);
        EXPECT_TRUE(again.Blended());
    }
    ResetJobPaths();
}

// A level far below the whole array's size but with more vertices in the
// picture than a moving frame thins in its time (a 1,000,000-line
// pocket's finest level at its fitted camera: 170,000) is drawn by the
// squares of a coarser one while the camera moves. Its long moves between
// the same two squares of the grid (a pocket's rows, 0.9 mm or 1.6 pixels
// apart, zigzagging inside one band of squares) are sent once: the
// picture is as coarse as the squares. The standing frame sends the rows.
TEST_F(SceneRender, WhileTheCameraTurnsLongMovesBetweenTheSameTwoSquaresAreSentOnce) {
    BeginLargeFeedLayer();
    test::AddTrochoidRows(6, 450);
    for (int row = 0; row < 4; ++row) {
        PathsAddFeed({10, 128.3L + row * 0.9L, -1, 0});
        PathsAddFeed({190, 128.3L + row * 0.9L, -1, 0});
    }
    PathsAddFeed({190, 140.5L, -1, 0});
    PathsAddFeed({10, 140.5L, -1, 0});
    PathsBuilt();
    const size_t finest = JobPaths.Layers[2].Feed.Levels[2].size();
    ASSERT_GT(finest, 120000u);
    ASSERT_LT(finest, 250000u);
    // From 400 mm, 600 pixels high: the finest level's cells (0.45 pixels)
    // at the line's half width, the squares 4 mm (7.2 pixels).
    ViewState.CamDist = -400;
    ViewState.PanX = -110, ViewState.PanY = -70, ViewState.PanZ = 0;
    struct Sent {
        int band = 0, apart = 0, later = 0, squares = 0;
    };
    auto frame = [](PathRoute route) {
        RecordingGl gl;
        RenderScene(gl, 600, 800, route);
        Sent s;
        for (const auto& a : gl.arrays) {
            if (a.prim == GlPrim::Points) s.squares += a.count;
            if (a.prim != GlPrim::Lines) continue;
            for (size_t i = 0; i + 1 < a.vertices.size(); i += 2) {
                const TVertex& p = a.vertices[i];
                const TVertex& q = a.vertices[i + 1];
                if (std::fabs(p.x - q.x) < 100) continue;
                const auto in = [](const TVertex& v, float lo, float hi) { return v.y >= lo && v.y < hi; };
                s.band += in(p, 128, 132) && in(q, 128, 132);
                s.apart += in(p, 140, 141) && in(q, 140, 141);
                s.later += in(p, 160, 161) && in(q, 160, 161);
            }
        }
        return s;
    };
    const Sent standing = frame(PathRoute::Culled), moving = frame(PathRoute::Moving);
    EXPECT_EQ(standing.squares, 0);
    EXPECT_GE(standing.band, 4) << "the rows lie 1.6 pixels apart";
    EXPECT_GT(moving.squares, 0) << "drawn by the coarse squares";
    EXPECT_EQ(moving.band, 1) << "the seven moves between the same two squares";
    EXPECT_EQ(moving.apart, 1) << "a move between other squares";
    // Made for one grid, the moves stand for the frames after, and for no
    // other path.
    EXPECT_EQ(frame(PathRoute::Moving).band, 1);
    EXPECT_EQ(moving.later, 0);
    PathsAddFeed({190, 160.5L, -1, 0});
    PathsAddFeed({10, 160.5L, -1, 0});
    PathsBuilt();
    const Sent grown = frame(PathRoute::Moving);
    EXPECT_EQ(grown.band, 1);
    EXPECT_EQ(grown.later, 1) << "the move added since";
    ResetJobPaths();
}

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

bool At(const RecordingGl::Placed& p, float x, float y, float z) {
    return p.at.x == x && p.at.y == y && p.at.z == z;
}

// The work offsets that are set, each labelled with its code: G54, the one
// in force, opaque, the others half transparent; six in mode 1 (G54.3 is
// not among them), sixty in mode 2; an offset at 0, 0, 0 is not set.
TEST_F(SceneRender, WorkOffsetsAreMarkedByTheirMode) {
    ViewMenuChecks.SymbolsMNU = true;
    Glob.RefBodGlob = {7, 8, -9, 0};
    Glob.RefBodG[0].Pos = {10, 20, -1, 0};   // G54
    Glob.RefBodG[3].Pos = {11, 21, -2, 0};   // G54.3
    Glob.RefBodG[10].Pos = {12, 22, -3, 0};  // G55
    Glob.RefBodG[20].Pos = {0, 0, 0, 5};     // G56: nothing but A
    struct Case {
        int mode;
        std::vector<std::array<float, 4>> marks;  // x, y, z, alpha
        int width;
    } cases[] = {{0, {{7, 8, -9, 1}}, 25},
                 {1, {{10, 20, -1, 1}, {12, 22, -3, 0.5f}}, 54},
                 {2, {{10, 20, -1, 1}, {11, 21, -2, 0.5f}, {12, 22, -3, 0.5f}}, 68}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Glob.RefoffsetsUse = static_cast<uint8_t>(c.mode);
        RecordingGl gl;
        RenderScene(gl, 600);
        ASSERT_EQ(gl.placed.size(), c.marks.size() + 1) << "the machine origin first";
        EXPECT_TRUE(At(gl.placed[0], 0, 0, 0));
        for (size_t i = 0; i < c.marks.size(); ++i) {
            const RecordingGl::Placed& p = gl.placed[i + 1];
            EXPECT_TRUE(At(p, c.marks[i][0], c.marks[i][1], c.marks[i][2])) << i;
            EXPECT_FLOAT_EQ(p.alpha, c.marks[i][3]) << i;
            EXPECT_EQ(p.width, c.width);
            EXPECT_EQ(p.originX, 12);
        }
    }
    // Every label reads differently, over the same reference-point symbol.
    for (const bool all : {false, true}) {
        std::vector<std::vector<uint8_t>> seen;
        for (int k = 0; k < 60; k += all ? 1 : 10) {
            const SymbolBitmap& s = WorkOffsetSymbol(k, all);
            for (int y = 0; y < 25; ++y)
                for (int x = 0; x < 25; ++x) ASSERT_EQ(s.At(x, y), ReferencePointSymbol().At(x, y)) << k;
            EXPECT_EQ(std::count(seen.begin(), seen.end(), s.bits), 0) << k;
            seen.push_back(s.bits);
        }
    }
}

// While the reference-point dialog is open, the point it edits is marked.
TEST_F(SceneRender, TheDialogsPointIsMarkedWhileItIsOpen) {
    ViewMenuChecks.SymbolsMNU = true;
    RefDlg.SelColumn = 2;
    RefDialogView.merLabels = {"  30.0000", "  40.5000", "  -6.0000", "0"};
    for (const int mode : {UiIdle, UiRefPointDialog}) {
        UiMode = mode;
        RecordingGl gl;
        RenderScene(gl, 600);
        const bool marked = std::any_of(gl.placed.begin(), gl.placed.end(), [](const auto& p) {
            return At(p, 30, 40.5f, -6) && p.bits == MeasuringPointSymbol().bits.data();
        });
        EXPECT_EQ(marked, mode == UiRefPointDialog);
    }
    UiMode = UiIdle;
    RefDialogView = {};
    RefDlg = {};
}

// Each magazine place's change position carries its tool's number: one
// digit 16 pixels right, or tens at 16 and units at 24.
TEST_F(SceneRender, ToolChangePositionsCarryTheirToolNumbers) {
    ViewMenuChecks.TCPosMNU = true;
    Glob.MaxToolPos = 2;
    Glob.RVymenaNastroje.PosTool[1] = {100, 10, -5, 0};
    Glob.RVymenaNastroje.PosTool[2] = {120, 10, -5, 0};
    Glob.RVymenaNastroje.ToolsInMag[1] = 7;
    Glob.RVymenaNastroje.ToolsInMag[2] = 12;
    RecordingGl gl;
    RenderScene(gl, 600);
    std::vector<std::string> digits;
    for (const auto& p : gl.placed) {
        if (p.width != 8) continue;
        for (int d = 0; d < 10; ++d)
            if (p.bits == DigitSymbol(d).bits.data())
                digits.push_back(std::to_string(static_cast<int>(p.at.x)) + ":" + std::to_string(d) + "@" +
                                 std::to_string(static_cast<int>(p.originX)));
    }
    EXPECT_EQ(digits, (std::vector<std::string>{"100:7@-16", "120:1@-16", "120:2@-24"}));
    // The digits are ten different pictures.
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b) EXPECT_NE(DigitSymbol(a).bits, DigitSymbol(b).bits) << a << b;
}

// A tangential knife's blade points where A turns it: 5 mm from the tool's
// point at half the marker's width.
TEST_F(SceneRender, TheKnifesBladeShowsItsTurn) {
    Glob.GLPosType = 0;
    Glob.GLPosPointSize = 6;
    SpindleTool.ToolLengthCorr = 1;
    CurPosMm = {10, 20, -3, 90};
    for (const uint8_t type : {uint8_t{0}, uint8_t{AxisAKnife}}) {
        Glob.AxisAType = type;
        RecordingGl gl;
        RenderScene(gl, 600);
        if (type != AxisAKnife) {
            EXPECT_TRUE(gl.lines.empty());
            continue;
        }
        ASSERT_EQ(gl.lines.size(), 1u);
        const std::vector<TVertex>& v = gl.lines[0].v;
        ASSERT_EQ(v.size(), 2u);
        EXPECT_FLOAT_EQ(v[0].x, 10);
        EXPECT_FLOAT_EQ(v[0].z, -4);
        EXPECT_NEAR(v[1].x, 10, 1e-5);
        EXPECT_NEAR(v[1].y, 25, 1e-5);
        EXPECT_FLOAT_EQ(v[1].z, -4);
        EXPECT_FLOAT_EQ(gl.lines[0].width, 3);
    }
    CurPosMm = {};
}

TEST(OverlayText, EachCharacterAdvancesThirteenPixelsInsideItsOverlay) {
    RecordingGl gl;
    GlDrawText(gl, true, "Řez", 5, 21, 640, 480);
    EXPECT_EQ(gl.overlay, (std::vector<std::string>{"begin 640x480", "18,21", "31,21", "44,21", "end"}));
}

// A frame drawn while a load builds the path arrays leaves them out: drawn
// at each step of a long load's progress as they grow, they cost more than
// the load. The first frame after it draws the path.
TEST_F(SceneRender, FramesDrawnWhileALoadBuildsThePathLeaveItOut) {
    const TGlob saved = Glob;
    Glob.UseGL = 1;
    Glob.GLDrawPathDone = 1;
    ViewState.GLNoPath = 0;
    ViewMenuChecks.ToolCam3dMnu = false;
    Glob.Layer[1].Show = 1;  // a program that names no tool draws on layer 1
    GlClearDonePath();
    GlAddDonePoint(0, 0, 0);
    GlAddDonePoint(1, 0, 0);
    NcLineList.Clear();
    NcLineList.Append("G0 X0.0 Y0.0 Z5.0");
    for (int i = 0; i < 2000; ++i)
        NcLineList.Append("G1 X" + std::to_string(i % 50) + ".0 Y" + std::to_string(i / 50) + ".0 Z-1.0");
    // A frame whenever the load lets the window's handlers run (at the steps
    // of its progress), as the running program's view draws one, and how
    // many path arrays each sent.
    std::vector<int> frames;
    test::ScriptedOperator op;
    op.onProcessMessages = [&frames] {
        RecordingGl gl;
        RenderScene(gl, 600, 800);
        // The executed path closes every frame.
        frames.push_back(gl.arrays.empty() ? -1 : static_cast<int>(gl.arrays.size()) - 1);
    };
    {
        PlineAreaScope area;
        ViewPathSinkScope sink(JobViewPaths());
        OperatorScope scope(op);
        ShowLoadedProgram(nullptr);
    }
    ASSERT_GE(frames.size(), 10u) << "the load's progress lets the view draw";
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], 0) << "frame " << i;
    EXPECT_FALSE(PathsBeingBuilt());
    op.ProcessMessages();
    EXPECT_GT(frames.back(), 0) << "the path is drawn once built";
    NcLineList.Clear();
    FreeJobLists();
    ResetJobPaths();
    Glob = saved;
}

}  // namespace
}  // namespace tolvex
