#include "gui/mainwindow/JobGlView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>

#include "config/Glob.h"
#include "config/GlobDefaults.h"
#include "job/program/GcodeReader.h"
#include "job/geometry/PlineBuilder.h"
#include "job/ViewMenuChecks.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"
#include "support/TempProgDir.h"
#include "support/TrochoidRows.h"
#include "tools/SpindleTool.h"
#include "support/FormTest.h"
#include "mainwindow/view/JobExtents.h"
#include "mainwindow/view/JobViewPaths.h"
#include "mainwindow/view/SceneRender.h"
#include "mainwindow/view/ViewCamera.h"
#include "gui/kit/QtOperator.h"
#include "gui/mainwindow/QtGlCalls.h"
#include "mainwindow/ServiceMenus.h"
#include "mainwindow/window/MainFormKeys.h"
#include "job/program/LoadedJob.h"
#include "job/ViewState.h"
#include "support/CorpusFile.h"

namespace tolvex {
namespace {

struct PixelBox {
    double x0, y0, x1, y1;
};

// Where the top view puts a box of program coordinates on a w x h frame.
PixelBox Projected(const AxisPos4& mn, const AxisPos4& mx, int w, int h) {
    const double f = 1 / std::tan(22.5 * std::numbers::pi / 180), aspect = static_cast<double>(w) / h;
    PixelBox b{1e9, 1e9, -1e9, -1e9};
    for (long double x : {mn.X, mx.X})
        for (long double y : {mn.Y, mx.Y})
            for (long double z : {mn.Z, mx.Z}) {
                const double ex = static_cast<double>(x) + ViewState.PanX, ey = static_cast<double>(y) + ViewState.PanY;
                const double ez = static_cast<double>(z) + ViewState.PanZ + ViewState.CamDist;
                const double px = (f / aspect * ex / -ez + 1) * w / 2, py = (1 - f * ey / -ez) * h / 2;
                b = {std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px), std::max(b.y1, py)};
            }
    return b;
}

class JobGlViewTest : public testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "GL needs a display (xvfb-run)";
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
        ViewState.ViewMode = 1;
        for (auto& l : Glob.Layer) l = LayerRecord{"", 1, 0x00FF00, 1};
        ViewMenuChecks.SymbolsMNU = false;
    }
    // The picture tests' frame: wide feed lines, no tool, the work zero at
    // the machine's, the camera not following the tool.
    static void PictureSettings() {
        Glob.GLWorkFeedWidth = 2;
        SpindleTool.AktTool = 0;
        Glob.RefBodGlob = Glob.RefBodLoc = AxisPos4{};
        ViewMenuChecks.ToolCam3dMnu = false;
    }
    test::FormTestState state;
};

TEST_F(JobGlViewTest, ACorpusProgramsPathLiesWhereItsExtentsPutIt) {
    const std::string file = test::CorpusFile("gcode/ugs_square.nc");
    if (file.empty())
        GTEST_SKIP() << "TOLVEX_CORPUS is not set or holds no gcode/ugs_square.nc";
    test::TempProgDir dir;
    GcodeCfg = RGcodeCfg{};
    GcodeCfg.KontrolaPoVymene = false;  // the program names no tool
    SaveGcodeCfg();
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
    NcLineList.Clear();
    FreeJobLists();
    LoadedJob.JobFileName = "ugs_square.nc";

    TJobGlView view;
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage frame = view.grabFramebuffer();
    ASSERT_FALSE(view.Failed());
    ASSERT_EQ(ViewState.GlActive, 1);
    ASSERT_EQ(frame.width(), 400);

    const PixelBox box = Projected(LoadedJob.ExtentsMcsMin, LoadedJob.ExtentsMcsMax, frame.width(), frame.height());
    PixelBox inked{1e9, 1e9, -1e9, -1e9};
    int green = 0, outside = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            if (c.green() < 128 || c.red() > 100 || c.blue() > 100) continue;
            ++green;
            inked = {std::min(inked.x0, 1.0 * x), std::min(inked.y0, 1.0 * y), std::max(inked.x1, 1.0 * x),
                     std::max(inked.y1, 1.0 * y)};
            if (x < box.x0 - 3 || x > box.x1 + 3 || y < box.y0 - 3 || y > box.y1 + 3) ++outside;
        }
    EXPECT_GT(green, 200);
    EXPECT_EQ(outside, 0);
    // The square's path reaches the box's edges, as far as the frame shows
    // them (the fit leaves the box's upper face beyond the frame's height).
    const double w = frame.width() - 1, h = frame.height() - 1;
    EXPECT_NEAR(inked.x0, std::clamp(box.x0, 0.0, w), 6);
    EXPECT_NEAR(inked.x1, std::clamp(box.x1, 0.0, w), 6);
    EXPECT_NEAR(inked.y0, std::clamp(box.y0, 0.0, h), 6);
    EXPECT_NEAR(inked.y1, std::clamp(box.y1, 0.0, h), 6);
    EXPECT_LT(box.x1 - box.x0, w) << "the whole width is in view";
}

// Calls that leave blending on.
class AlwaysBlended final : public ForwardingGlCalls {
public:
    using ForwardingGlCalls::ForwardingGlCalls;
    void Blend(bool) override {}
};

// Frames of the job view drawn into a framebuffer of their own, by either
// route of the path arrays.
class FrameRenderer {
public:
    FrameRenderer(int width, int height) : width_(width), height_(height) {
        context_.setFormat(JobViewFormat());
        surface_.setFormat(context_.format());
        surface_.create();
        if (!context_.create() || !context_.makeCurrent(&surface_)) return;
        gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(&context_);
        if (!gl_ || !gl_->initializeOpenGLFunctions()) return;
        fbo_ = std::make_unique<QOpenGLFramebufferObject>(width, height);
        fbo_->bind();
        SetViewState(*gl_);
        SetViewProjection(*gl_, width, height);
    }
    bool Ready() const { return fbo_ != nullptr; }
    ~FrameRenderer() {
        if (gl_) kept_.Release(*gl_);
    }
    // With `keep` the frame keeps its underlay and puts back the one kept
    // before, as the view's frames do; with `alwaysBlended` blending stays
    // on whatever the frame asks.
    QImage Render(PathRoute route, bool keep = false, bool alwaysBlended = false) {
        QtGlCalls calls(*gl_, keep ? &kept_ : nullptr);
        AlwaysBlended blended(calls);
        RenderScene(alwaysBlended ? static_cast<GlCalls&>(blended) : calls, height_, width_, route);
        gl_->glFinish();
        return fbo_->toImage();
    }

private:
    int width_, height_;
    QOpenGLContext context_;
    QOffscreenSurface surface_;
    QOpenGLFunctions_1_1* gl_ = nullptr;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    GlKeptPicture kept_;
};

// The current camera drawn as a moving one and as the standing one, in a
// frame of our own of `width` × `height`; false when none could be made.
bool MovingAndExact(int width, int height, QImage& moving, QImage& exact) {
    FrameRenderer frames(width, height);
    if (!frames.Ready()) return false;
    moving = frames.Render(PathRoute::Moving).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    exact = frames.Render(PathRoute::Culled).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

bool Near(QRgb a, QRgb b) {
    constexpr int kTolerance = 40;
    return std::abs(qRed(a) - qRed(b)) <= kTolerance && std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

// Inked pixels of `a` (differing from `background`) with no pixel of
// `b` within one pixel that `same` takes for their colour.
template <class Same>
int UnmatchedBy(const QImage& a, const QImage& b, const QImage& background, Same same) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb c = a.pixel(x, y);
            if (c == background.pixel(x, y)) continue;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = b.valid(x + dx, y + dy) && same(c, b.pixel(x + dx, y + dy));
            n += !found;
        }
    return n;
}

// Pixels of `a` that differ from `background` and have no pixel of nearly
// their colour in `b` within one pixel: a coarser level may put a line a
// pixel aside, a run left out that the picture shows leaves its pixels
// unmatched.
int Unmatched(const QImage& a, const QImage& b, const QImage& background) {
    return UnmatchedBy(a, b, background, Near);
}

int Drawn(const QImage& frame, const QImage& background) {
    int n = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) n += frame.pixel(x, y) != background.pixel(x, y);
    return n;
}

// Pixels whose stored values differ, the colour under a transparent alpha
// included (the window shows it: the view's surface is not blended).
int DifferentBits(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) n += p[x] != q[x];
    }
    return n;
}

// A pocket of 500 rows, 0.2 mm apart, each of twenty 5 mm moves, and every
// fifth row gone over twice: more runs of the arrays than one, and cells
// that a coarse level keeps once. With more depths each pass is gone over
// again 0.5 mm deeper, as a pocket cleared in steps is.
void BuildDensePocket(int depths = 1) {
    PathsClear();
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 1, 0});
    for (int depth = 0; depth < depths; ++depth)
        for (int row = 0; row < 500; ++row) {
            const long double y = row * 0.2L;
            for (int repeat = 0; repeat < (row % 5 == 0 ? 2 : 1); ++repeat)
                for (int k = 0; k <= 20; ++k) {
                    const long double x = row % 2 ? 100 - k * 5 : k * 5;
                    PathsAddFeed({x, y + (k % 2) * 0.05L, -1 - 0.5L * depth, 0});
                }
        }
    PathsBuilt();
}

// Rows of trochoidal loops, as adaptive clearing writes a pocket: each
// circle cut into 0.3 mm chords, the loops 0.5 mm apart, so that at most
// zooms the chords are shorter than a pixel and lie over one another.
void BuildTrochoids() {
    PathsClear();
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 1, 0});
    const long double turn = 2 * std::numbers::pi_v<long double>;
    for (int row = 0; row < 10; ++row)
        for (int loop = 0; loop < 200; ++loop)
            for (int k = 0; k <= 31; ++k) {
                const long double a = turn * k / 31;
                PathsAddFeed({loop * 0.5L + 1.5L * std::cos(a), row * 10 + 1.5L + 1.5L * std::sin(a), -1, 0});
            }
    PathsBuilt();
}

struct Camera {
    const char* name;
    float camDist, panX, panY, rotA = 0, rotB = 0;
};

void Place(const Camera& c) {
    ViewState.CamDist = c.camDist;
    ViewState.PanX = c.panX, ViewState.PanY = c.panY, ViewState.PanZ = 0;
    ViewState.ViewRotA = c.rotA, ViewState.ViewRotB = c.rotB;
}

// From the whole pocket in a few pixels down to a corner of it; the closer
// ones leave most runs beyond the picture.
const Camera kZooms[] = {{"far", -3000, -50, -50},  {"whole", -200, -50, -50}, {"closer", -90, -50, -50},
                         {"corner", -30, -10, -90}, {"edge", -20, -100, -40},  {"beside", -40, 60, -50}};
// Turned and tilted as a dragging mouse leaves the camera.
const float kTurns[][2] = {{0, 0}, {35, 55}, {-120, 80}};

TEST_F(JobGlViewTest, TheLargePathRouteDrawsTheSamePictureAtEveryZoom) {
    constexpr int kW = 320, kH = 240;
    FrameRenderer frames(kW, kH);
    ASSERT_TRUE(frames.Ready());
    ViewState.GLPathAsPoints = 0;
    PictureSettings();
    for (bool points : {false, true}) {
        ViewState.GLPathAsPoints = points;
        // The pocket one and three deep, and the trochoids (0) as lines: a
        // coarse level of points stands for them within half a point's size,
        // more than a pixel at a solid band's edge.
        for (int depths : {1, 3, 0}) {
            if (depths == 0 && points) continue;
            if (depths > 0)
                BuildDensePocket(depths);
            else
                BuildTrochoids();
            for (const Camera& zoom : kZooms)
                for (const auto& turn : kTurns) {
                    // The pocket one deep is seen from above only.
                    if (depths == 1 && (turn[0] != 0 || turn[1] != 0)) continue;
                    Camera c = zoom;
                    c.rotA = turn[0], c.rotB = turn[1];
                    SCOPED_TRACE(std::string(c.name) + (points ? " points " : " lines ") +
                                 (depths > 0 ? std::to_string(depths) + " deep" : std::string("trochoids")) +
                                 ", turned " + std::to_string(c.rotA) + ", tilted " + std::to_string(c.rotB));
                    Place(c);
                    Glob.Layer[1].Show = 0;
                    const QImage background = frames.Render(PathRoute::Whole);
                    Glob.Layer[1].Show = 1;
                    const QImage whole = frames.Render(PathRoute::Whole);
                    const QImage culled = frames.Render(PathRoute::Culled);
                    const int drawn = Drawn(whole, background);
                    const bool straight = c.rotA == 0 && c.rotB == 0;
                    if (std::string(c.name) == "beside" && straight) {
                        EXPECT_EQ(drawn, 0) << "the pocket lies beyond the picture";
                    }
                    if (drawn == 0) {
                        EXPECT_EQ(Drawn(culled, background), 0);
                        continue;
                    }
                    if (straight) {
                        ASSERT_GT(drawn, 100);
                    }
                    // Of chords shorter than a pixel the frame sends one for
                    // each pixel their middles lie in: where the first lies
                    // deeper in its pixel than a later one, a band's edge may
                    // fall back by a pixel.
                    const int tolerance = depths > 0 ? drawn / 200 : drawn / 100;
                    EXPECT_LE(Unmatched(whole, culled, background), tolerance);
                    EXPECT_LE(Unmatched(culled, whole, background), tolerance);
                }
        }
    }
    ResetJobPaths();
}

bool Inked(QRgb c) { return qGreen(c) >= 128 && qRed(c) <= 100 && qBlue(c) <= 100; }

// A short move beside a dense path, in the same array, is drawn wherever the
// whole array shows it: each pixel it inks where the path without it shows
// the background has an inked pixel within one pixel in the frame's own
// route, whatever a coarse level or the frame's thinning leaves out.
// Returns the views that show the move.
int ExpectAShortMoveBesideADensePathShows(PathRoute route, const std::vector<bool>& modes) {
    constexpr int kW = 320, kH = 240;
    FrameRenderer frames(kW, kH);
    EXPECT_TRUE(frames.Ready());
    if (!frames.Ready()) return 0;
    // 0.5 mm beyond the pocket's last row, 0.3 mm long.
    auto build = [](bool withMove) {
        BuildDensePocket(2);
        PathsAddRapid({60, 100.3L, -1, 0});
        if (withMove) PathsAddFeed({60.3L, 100.3L, -1, 0});
        PathsBuilt();
    };
    std::vector<Camera> cameras;
    for (const Camera& zoom : kZooms)
        for (const auto& turn : kTurns) {
            Camera c = zoom;
            c.rotA = turn[0], c.rotB = turn[1];
            // The corner and edge views look elsewhere; these look at it.
            if (std::string(c.name) == "corner") c.panX = -60, c.panY = -100;
            if (std::string(c.name) == "edge") c.panX = -58, c.panY = -98;
            cameras.push_back(c);
        }
    int shown = 0;
    for (bool points : modes) {
        ViewState.GLPathAsPoints = points;
        build(false);
        std::vector<QImage> without;
        for (const Camera& c : cameras) {
            Place(c);
            without.push_back(frames.Render(PathRoute::Whole));
        }
        build(true);
        for (size_t i = 0; i < cameras.size(); ++i) {
            const Camera& c = cameras[i];
            SCOPED_TRACE(std::string(c.name) + (points ? " points" : " lines") + ", turned " + std::to_string(c.rotA) +
                         ", tilted " + std::to_string(c.rotB));
            Place(c);
            const QImage with = frames.Render(PathRoute::Whole);
            const QImage culled = frames.Render(route);
            int moved = 0, unmatched = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    if (!Inked(with.pixel(x, y)) || Inked(without[i].pixel(x, y))) continue;
                    ++moved;
                    bool found = false;
                    for (int dy = -1; dy <= 1 && !found; ++dy)
                        for (int dx = -1; dx <= 1 && !found; ++dx)
                            found = culled.valid(x + dx, y + dy) && Inked(culled.pixel(x + dx, y + dy));
                    unmatched += !found;
                }
            if (moved == 0) continue;
            ++shown;
            EXPECT_EQ(unmatched, 0) << "of " << moved << " pixels the move inks";
        }
    }
    ResetJobPaths();
    return shown;
}

TEST_F(JobGlViewTest, AShortMoveBesideADensePathShowsWheneverTheWholePathShowsIt) {
    PictureSettings();
    EXPECT_GE(ExpectAShortMoveBesideADensePathShows(PathRoute::Culled, {false, true}), 12)
        << "most views show the move";
}

// As the camera turns, the moves a frame leaves out for lying along others
// never hide a short move beside them.
TEST_F(JobGlViewTest, AShortMoveBesideADensePathShowsWhileTheCameraTurns) {
    PictureSettings();
    EXPECT_GE(ExpectAShortMoveBesideADensePathShows(PathRoute::Moving, {false}), 5) << "as many as when it stands";
}

// The camera's standing and moving frames of layer 1 against each other:
// a moving frame draws nothing where the standing one does not, and each
// pixel either inks has one within a pixel in the other that `same` takes
// for its colour.
struct MovingAgainstStanding {
    int drawn = 0, drawnMoving = 0;
    bool differ = false;
};
template <class Same>
MovingAgainstStanding CompareMovingWithStanding(FrameRenderer& frames, Same same) {
    Glob.Layer[1].Show = 0;
    const QImage background = frames.Render(PathRoute::Culled);
    Glob.Layer[1].Show = 1;
    const QImage standing = frames.Render(PathRoute::Culled);
    const QImage moving = frames.Render(PathRoute::Moving);
    MovingAgainstStanding m{Drawn(standing, background), Drawn(moving, background), DifferentBits(standing, moving) > 0};
    if (m.drawn == 0) {
        EXPECT_EQ(m.drawnMoving, 0);
        return m;
    }
    EXPECT_EQ(UnmatchedBy(standing, moving, background, same), 0);
    EXPECT_EQ(UnmatchedBy(moving, standing, background, same), 0);
    return m;
}

// While the camera turns the frame leaves out the moves that lie along
// others; its picture stays within a pixel of the standing one's: each
// pixel either inks has a pixel of its colour within one pixel in the
// other (lines drawn opaque, the pocket one deep), or of the path's colour
// (drawn translucent, as shipped, where fewer lines over one another ink a
// lighter shade of it; the pocket three deep), and the pixels inked differ
// in number by at most a twentieth.
TEST_F(JobGlViewTest, WhileTheCameraTurnsThePictureStaysWithinAPixelOfTheStandingOne) {
    constexpr int kW = 320, kH = 240;
    FrameRenderer frames(kW, kH);
    ASSERT_TRUE(frames.Ready());
    PictureSettings();
    ViewState.GLPathAsPoints = 0;
    int thinner = 0;
    for (int depths : {1, 3}) {
        const double alpha = depths == 1 ? 1.0 : 0.7;
        Glob.GLWorkFeedAlpha = alpha;
        BuildDensePocket(depths);
        const auto same = [&](QRgb p, QRgb q) { return alpha == 1 || !Inked(p) ? Near(p, q) : Inked(q); };
        for (const Camera& zoom : kZooms)
            for (const auto& turn : kTurns) {
                if (depths == 1 && (turn[0] != 0 || turn[1] != 0)) continue;
                Camera c = zoom;
                c.rotA = turn[0], c.rotB = turn[1];
                SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(depths) + " deep, turned " +
                             std::to_string(c.rotA) + ", tilted " + std::to_string(c.rotB));
                Place(c);
                const MovingAgainstStanding m = CompareMovingWithStanding(frames, same);
                thinner += m.differ;
                if (m.drawn > 0) EXPECT_NEAR(m.drawnMoving, m.drawn, m.drawn / 20.0);
            }
    }
    EXPECT_GE(thinner, 8) << "most frames leave something out";
    ResetJobPaths();
    Glob.GLWorkFeedAlpha = 1;
}

// A path of points, drawn while the camera moves as plain squares of the
// standing frame's discs' size: each pixel either inks has one of its
// colour within one pixel in the other (opaque), or of the path's colour
// (translucent, where the squares' overlaps blend another shade).
TEST_F(JobGlViewTest, WhileTheCameraMovesAPathOfPointsStaysWithinAPixelOfTheStandingOne) {
    constexpr int kW = 320, kH = 240;
    FrameRenderer frames(kW, kH);
    ASSERT_TRUE(frames.Ready());
    PictureSettings();
    ViewState.GLPathAsPoints = 1;
    int squared = 0;
    for (int depths : {1, 3}) {
        const double alpha = depths == 1 ? 1.0 : 0.7;
        Glob.GLWorkFeedAlpha = alpha;
        BuildDensePocket(depths);
        const auto same = [&](QRgb p, QRgb q) { return alpha == 1 || !Inked(p) ? Near(p, q) : Inked(q); };
        for (const Camera& zoom : kZooms)
            for (const auto& turn : kTurns) {
                Camera c = zoom;
                c.rotA = turn[0], c.rotB = turn[1];
                SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(depths) + " deep, turned " +
                             std::to_string(c.rotA) + ", tilted " + std::to_string(c.rotB));
                Place(c);
                const MovingAgainstStanding m = CompareMovingWithStanding(frames, same);
                squared += m.differ;
                // A square covers its disc and the corners about it: a
                // lone one 36 pixels against its disc's some 28.
                EXPECT_GE(m.drawnMoving, m.drawn * 0.95);
                EXPECT_LE(m.drawnMoving, m.drawn * 1.4);
            }
    }
    EXPECT_GE(squared, 8) << "the moving frames draw squares";
    // The camera stood again: the standing frame is the one drawn before.
    Place(kZooms[1]);
    const QImage before = frames.Render(PathRoute::Culled);
    frames.Render(PathRoute::Moving);
    EXPECT_EQ(DifferentBits(before, frames.Render(PathRoute::Culled)), 0);
    ResetJobPaths();
    Glob.GLWorkFeedAlpha = 1;
    ViewState.GLPathAsPoints = 0;
}

// The table is opaque, and so are the squares a moving camera draws a
// path too large to thin by when its layer's colour is (as the spindle's
// layer's is, shipped): drawn unblended, they are the same picture. A
// translucent layer's squares stay blended over the table.
TEST_F(JobGlViewTest, TheTableAndOpaqueSquaresDrawTheSamePixelsUnblended) {
    constexpr int kW = 800, kH = 600;
    FrameRenderer frames(kW, kH);
    ASSERT_TRUE(frames.Ready());
    PictureSettings();
    ViewState.GLPathAsPoints = 0;
    // 20 rows of 500 loops: more than a moving frame thins, drawn as the
    // squares of 4 mm from 400 mm.
    PathsClear();
    PathsBeginLayer(1);
    PathsAddRapid({0, 0, 1, 0});
    test::AddTrochoidRows(20, 500);
    PathsBuilt();
    ASSERT_GT(JobPaths.Layers[1].Feed.Levels[2].size(), MovingFrameVertices);
    for (const Camera& c : {Camera{"whole", -400, -125, -100}, Camera{"turned", -300, -125, -100, 30, 50}})
        for (const double alpha : {1.0, 0.7}) {
            SCOPED_TRACE(std::string(c.name) + ", alpha " + std::to_string(alpha));
            Place(c);
            Glob.GLWorkFeedAlpha = alpha;
            const QImage standing = frames.Render(PathRoute::Culled);
            const QImage moving = frames.Render(PathRoute::Moving);
            ASSERT_GT(DifferentBits(standing, moving), kW * kH / 20) << "the moving frame draws squares";
            EXPECT_EQ(DifferentBits(standing, frames.Render(PathRoute::Culled, false, true)), 0);
            EXPECT_EQ(DifferentBits(moving, frames.Render(PathRoute::Moving, false, true)), 0);
        }
    ResetJobPaths();
    Glob.GLWorkFeedAlpha = 1;
}

// 300 moves 0.02 mm apart, each about 50 mm long, their ends a pixel or
// more from the next one's: the standing frame draws each, the moving
// camera's leaves out those along one drawn.
void BuildCloseMoves() {
    PathsClear();
    PathsBeginLayer(1);
    for (int row = 0; row < 300; ++row) {
        PathsAddFeed({(row % 7) * 0.7L, row * 0.02L, 0, 0});
        PathsAddFeed({50 - (row % 5) * 0.6L, row * 0.02L + 0.01L, 0, 0});
    }
    PathsBuilt();
}

// The operator's drag with the left button turns the camera, and the view
// draws the turning camera's picture; the button released, the view draws
// the exact picture at once (the standing camera's frame of the same
// camera), and a click that does not turn it draws nothing else.
TEST_F(JobGlViewTest, ADragDrawsTheTurningPictureAndTheReleaseTheExactOne) {
    constexpr int kW = 320, kH = 240;
    PictureSettings();
    ViewState.GLPathAsPoints = 0;
    Glob.GLWorkFeedAlpha = 0.7L;
    BuildCloseMoves();
    TJobGlView view;
    view.resize(kW, kH);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_FALSE(view.Failed());
    // After the view's start, which sets its camera.
    Place({"turned", -150, -25, -3, 20, 30});
    auto grab = [&] { return view.grabFramebuffer().convertToFormat(QImage::Format_ARGB32_Premultiplied); };
    const QPoint from(160, 120), to(172, 126);
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QTest::mouseMove(&view, to);
    const QImage dragged = grab();
    const float turnedA = ViewState.ViewRotA, turnedB = ViewState.ViewRotB;
    EXPECT_TRUE(turnedA != 35 || turnedB != 55) << "the drag turned the camera";
    // The camera as the drag left it, drawn both ways in a frame of our own.
    QImage moving, exact;
    ASSERT_TRUE(MovingAndExact(kW, kH, moving, exact));
    ASSERT_GT(DifferentBits(moving, exact), 50) << "the two pictures differ enough to tell them apart";
    EXPECT_EQ(DifferentBits(dragged, moving), 0);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    EXPECT_EQ(ViewState.ViewRotA, turnedA);
    EXPECT_EQ(ViewState.ViewRotB, turnedB);
    EXPECT_EQ(DifferentBits(grab(), exact), 0);
    QTest::mouseClick(&view, Qt::LeftButton, {}, to);
    EXPECT_EQ(DifferentBits(grab(), exact), 0);
    view.CloseGL();
    ResetJobPaths();
    Glob.GLWorkFeedAlpha = 1;
}

// A wheel notch, an arrow key and a held zoom panel's tick each move the
// camera a step, as the main window passes them on: from the step on the
// view draws the moving camera's picture, and once the steps have stopped
// a moment, the exact picture of the camera where they left it.
TEST_F(JobGlViewTest, ACameraSteppedByWheelKeysOrPanelDrawsTheMovingPictureUntilItStops) {
    constexpr int kW = 320, kH = 240;
    PictureSettings();
    ViewState.GLPathAsPoints = 0;
    Glob.GLWorkFeedAlpha = 0.7L;
    BuildCloseMoves();
    OperatorScope scope(GuiOperator());
    TJobGlView view;
    view.resize(kW, kH);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_FALSE(view.Failed());
    auto grab = [&] { return view.grabFramebuffer().convertToFormat(QImage::Format_ARGB32_Premultiplied); };
    const struct {
        const char* name;
        void (*step)();
    } steps[] = {
        {"wheel forward", [] { FormMouseWheel(120); }},
        {"wheel back", [] { FormMouseWheel(-120); }},
        {"arrow left", [] { FormKeyDown(KeyArrowLeft, {}); }},
        {"arrow up", [] { FormKeyDown(KeyArrowUp, {}); }},
        {"zoom-out panel held", [] {
             ZoomPanelDown(false);
             GLZoomTimerTimer();
             ZoomPanelUp();
         }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // After the view's start, which sets its camera.
        Place({"turned", -150, -25, -3, 20, 30});
        GlUpdatePanFactors();
        const float camDist = ViewState.CamDist, panX = ViewState.PanX, panY = ViewState.PanY;
        s.step();
        EXPECT_TRUE(ViewState.CamDist != camDist || ViewState.PanX != panX || ViewState.PanY != panY)
            << "the step moved the camera";
        const QImage stepped = grab();
        EXPECT_TRUE(view.CameraSettleTimer.isActive());
        const QImage again = grab();
        QImage moving, exact;
        ASSERT_TRUE(MovingAndExact(kW, kH, moving, exact));
        ASSERT_GT(DifferentBits(moving, exact), 50) << "the two pictures differ enough to tell them apart";
        EXPECT_EQ(DifferentBits(stepped, moving), 0);
        EXPECT_EQ(DifferentBits(again, moving), 0) << "a frame between the steps is a moving one too";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.CameraSettleTimer.isActive(); }, 5000));
        EXPECT_EQ(DifferentBits(grab(), exact), 0);
    }
    view.CloseGL();
    ResetJobPaths();
    Glob.GLWorkFeedAlpha = 1;
}

// Frames that put back a kept picture show what frames drawn whole show,
// and a camera, layer or path change is never shown over the picture kept
// before it: each step's first frame after the change is compared too.
TEST_F(JobGlViewTest, AKeptPictureShowsTheFrameItWasDrawnForAndNoOther) {
    constexpr int kW = 320, kH = 240;
    FrameRenderer frames(kW, kH);
    ASSERT_TRUE(frames.Ready());
    PictureSettings();
    // The executed path and the extents' box are drawn over the kept part.
    Glob.GLDrawPathDone = 1;
    Glob.GLDrawMinMax = 1;
    Glob.GLPathDoneWidth = 3;
    Glob.GLPathDoneAlpha = 1;
    GlClearDonePath();
    GlAddDonePoint(0, 0, -1);
    GlAddDonePoint(60, 40, -1);
    LoadedJob.ExtentsMcsMin = {0, 0, -1, 0};
    LoadedJob.ExtentsMcsMax = {100, 100, 0, 0};
    struct Step {
        const char* name;
        float camDist, panX, panY, rotA, rotB;
        int show;
    };
    const Step steps[] = {{"whole", -200, -50, -50, 0, 0, 1},    {"turned", -200, -50, -50, 30, 0, 1},
                          {"tilted", -200, -50, -50, 30, 60, 1}, {"closer", -90, -50, -50, 30, 60, 1},
                          {"corner", -30, -10, -90, 0, 0, 1},    {"hidden", -30, -10, -90, 0, 0, 0},
                          {"far", -3000, -50, -50, 0, 0, 1}};
    auto place = [](const Step& st) {
        ViewState.CamDist = st.camDist;
        ViewState.PanX = st.panX, ViewState.PanY = st.panY, ViewState.PanZ = 0;
        ViewState.ViewRotA = st.rotA, ViewState.ViewRotB = st.rotB;
    };
    // The context's first frame kept and put back shows what a later frame
    // drawn whole shows (nothing of it comes from before the first frame),
    // beyond the limits too.
    const auto colours = GlColours;
    GlColours.OutLim = {0.29f, 0.29f, 0.22f};
    BuildDensePocket();
    place(steps[0]);
    frames.Render(PathRoute::Culled, true);
    const QImage firstAgain = frames.Render(PathRoute::Culled, true);
    EXPECT_EQ(DifferentBits(firstAgain, frames.Render(PathRoute::Culled)), 0);
    for (bool points : {false, true}) {
        ViewState.GLPathAsPoints = points;
        BuildDensePocket();
        for (const Step& st : steps) {
            SCOPED_TRACE(std::string(st.name) + (points ? " points" : " lines"));
            place(st);
            Glob.Layer[1].Show = 0;
            const QImage background = frames.Render(PathRoute::Culled);
            Glob.Layer[1].Show = st.show;
            const QImage drawn = frames.Render(PathRoute::Culled);
            const QImage first = frames.Render(PathRoute::Culled, true);
            const QImage again = frames.Render(PathRoute::Culled, true);
            const int inked = Drawn(drawn, background);
            if (st.show)
                ASSERT_GT(inked, 0);
            else
                EXPECT_EQ(inked, 0);
            for (const QImage* kept : {&first, &again}) {
                EXPECT_LE(Unmatched(drawn, *kept, background), inked / 200);
                EXPECT_LE(Unmatched(*kept, drawn, background), inked / 200);
                EXPECT_LE(DifferentBits(*kept, drawn), kW * kH / 1000);
            }
        }
    }
    GlClearDonePath();
    ResetJobPaths();
    GlColours = colours;
}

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
    EXPECT_EQ(ViewState.GlActive, 0);
}

// On the YLP operator screen the view is redrawn on the screen's demand:
// not from its own start, but from the screen's "timer on" to its "timer off".
TEST_F(JobGlViewTest, OnTheOperatorScreenTheScreenRunsAndStopsTheRedraw) {
    Glob.GUItype = 1;
    TJobGlView view;
    view.resize(200, 150);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.grabFramebuffer();
    ASSERT_EQ(ViewState.GlActive, 1);
    EXPECT_FALSE(view.GLScreenTimer.isActive());
    GuiOperator().Show(Display::GlView, GlScreenTimerOn);
    EXPECT_TRUE(view.GLScreenTimer.isActive());
    view.grabFramebuffer();
    EXPECT_TRUE(view.GLScreenTimer.isActive()) << "a frame drawn ended the redraw";
    GuiOperator().Show(Display::GlView, GlScreenTimerOff);
    EXPECT_FALSE(view.GLScreenTimer.isActive());
    view.CloseGL();
}

}  // namespace
}  // namespace tolvex
