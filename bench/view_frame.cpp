// Loads job programs with the job view's path arrays and draws 20 frames of
// the 3D view into an offscreen GL surface (run it under xvfb-run), keeping
// the frame's underlay between frames as the view does. For each program,
// the frames of a moving camera (each draws the path anew), the camera
// moved before each as the operator moves it: turned by a degree (a drag),
// zoomed in by a wheel notch, panned by an arrow key's step, all from the
// fitted camera, then turned, zoomed out and panned from eight times
// closer. Each is drawn exactly (as the view drew a zoom's or a pan's
// frames before they counted as a moving camera) and as the view draws a
// moving camera's frames, with the median and the slowest frame, the
// pixels its last frame draws and the median time of the same frames when
// no GL call draws (the view's own part); last,
// segments=N frame_ms_median=T drawn_pixels=P vertices_sent=V
// buffer_bytes_per_segment=B for frames of a standing camera, where P counts
// the pixels of the read-back frame that differ from the same frame with
// every layer hidden (whose time is printed before), and V the vertices a
// frame sends. Before the frames: the time the levels' cells take to sort
// (part of the load), the vertices of the whole arrays and of
// each coarser level, and the pixels a millimetre spans at the camera's
// target (from which a moving frame's level follows).
//   view_frame [--fc16] [--no-keep] [--lines] [--trochoids] [FILE...]
// --no-keep draws every frame whole, as the view did before it kept its
// underlay; --lines draws the paths as lines whatever the program's length
// (as the view would with both path thresholds switched off).
// Any program the program-file reader takes (G-code, FC16 with --fc16, NCP).
// Without a file two generated programs of 1,000,000 lines: one pocket
// written absolutely and incrementally (G91, arc centres relative to each
// arc's start), which draw the same picture; with --trochoids instead a
// 480,000-line pocket of trochoidal loops, every line a short arc. Exits
// non-zero when a load or GL fails or a program draws nothing, standing or
// in any moving camera's last frame either way.
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/CoreLinks.h"
#include "GcodeSample.h"
#include "base/FileLineCount.h"
#include "base/Log.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "config/GlobDefaults.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/LoadedJob.h"
#include "job/readers/ProgramFileLoad.h"
#include "job/program/LoadedProgramView.h"
#include "job/view/PathBuffers.h"
#include "job/view/PathLevels.h"
#include "job/ViewState.h"
#include "job/geometry/PlineBuilder.h"
#include "platform/FileOps.h"
#include "platform/LineReader.h"
#include "mainwindow/view/JobExtents.h"
#include "mainwindow/view/JobViewPaths.h"
#include "mainwindow/view/SceneRender.h"
#include "mainwindow/view/ViewCamera.h"
#include "gui/mainwindow/JobGlView.h"
#include "gui/mainwindow/QtGlCalls.h"

using namespace tolvex;

namespace {

constexpr int kWidth = 1280, kHeight = 800, kFrames = 20;

long long Segments() {
    long long n = 0;
    for (int layer : JobPaths.UsedLayers) {
        const TLayerPaths& l = JobPaths.Layers[static_cast<size_t>(layer)];
        n += l.Rapid.Count / 2 + (ViewState.GLPathAsPoints ? l.Feed.Count : l.Feed.Count / 2);
    }
    return n;
}

// The view's calls, counting the vertices each frame sends.
class CountingCalls final : public ForwardingGlCalls {
public:
    using ForwardingGlCalls::ForwardingGlCalls;
    long long sent = 0;
    void Draw(GlPrim prim, const TVertex* v, int count) override {
        sent += count;
        ForwardingGlCalls::Draw(prim, v, count);
    }
    void DrawArray(GlPrim prim, const TVertex* v, const int32_t* idx, int count) override {
        sent += count;
        ForwardingGlCalls::DrawArray(prim, v, idx, count);
    }
};

// The frame as it stands in the framebuffer, once the GL is done with it.
QImage ReadFrame(QOpenGLFunctions_1_1& gl, QOpenGLFramebufferObject& fbo) {
    gl.glFinish();
    return fbo.toImage();
}

// Pixels of `frame` that differ from `empty`.
long long DrawnPixels(const QImage& frame, const QImage& empty) {
    long long n = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(empty.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) n += a[x] != b[x];
    }
    return n;
}

// Loads one program and measures its frames; false when it fails or its
// frame shows nothing of the path.
bool Workload(QOpenGLFunctions_1_1& gl, QOpenGLFramebufferObject& fbo, const std::string& file, bool fc16,
              bool keep) {
    const auto t0 = std::chrono::steady_clock::now();
    ProgramReadResult result;
    {
        PlineAreaScope area;
        result = ReadProgramFile(file, fc16);
    }
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (result.Reader == ProgramReader::None) {
        std::printf("%s: not a program the program-file reader takes\n", file.c_str());
        return false;
    }
    if (!result.Load.Loaded) {
        std::printf("the load of %s stopped\n", file.c_str());
        for (const std::string& line : Log.SysRing().InOrder()) std::printf("  %s\n", line.c_str());
        return false;
    }
    // The share of the load that sorts the levels' cells for a moving
    // camera's frames (PathsBuilt): sorted again here, timed.
    const auto s0 = std::chrono::steady_clock::now();
    for (int layer : JobPaths.UsedLayers) {
        const TPathArray& feed = JobPaths.Layers[static_cast<size_t>(layer)].Feed;
        for (int k = 0; k < PathLevelCount; ++k) {
            feed.LevelCells[static_cast<size_t>(k)] = TLevelCells{};
            LevelCellsOf(feed, k);
        }
    }
    const double sortMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s0).count();
    ComputeJobExtents();
    GlResetView(false);
    GlKeptPicture kept;
    QtGlCalls qt(gl, keep ? &kept : nullptr);
    CountingCalls calls(qt);
    // Calls that draw nothing: a frame through them costs what the view's own
    // code costs (culling, levels, thinning), without the GL's.
    SilentGlCalls none;
    // The median and the slowest of kFrames frames, each drawn to its end;
    // `move` moves the camera before each. With `cpuOnly` the frames go to
    // calls that draw nothing.
    struct Times {
        double median, slowest;
    };
    auto frameTimes = [&](void (*move)() = nullptr, bool cpuOnly = false, PathRoute route = PathRoute::Culled) {
        std::vector<double> ms;
        for (int i = 0; i < kFrames; ++i) {
            if (move) move();
            const auto f0 = std::chrono::steady_clock::now();
            RenderScene(cpuOnly ? static_cast<GlCalls&>(none) : calls, kHeight, kWidth, route);
            gl.glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count());
        }
        std::sort(ms.begin(), ms.end());
        return Times{(ms[kFrames / 2 - 1] + ms[kFrames / 2]) / 2, ms.back()};
    };
    auto medianFrameMs = [&] { return frameTimes().median; };
    // The same view without the path: what the path adds is what differs,
    // in pixels and in time.
    auto hideLayers = [] {
        std::vector<int> shown;
        for (int l = 1; l <= LayerCount; ++l) shown.push_back(std::exchange(Glob.Layer[static_cast<size_t>(l)].Show, 0));
        return shown;
    };
    auto showLayers = [](const std::vector<int>& shown) {
        for (int l = 1; l <= LayerCount; ++l) Glob.Layer[static_cast<size_t>(l)].Show = shown[static_cast<size_t>(l - 1)];
    };
    // The frame of the camera as it stands, without the path.
    auto emptyAtCamera = [&] {
        const std::vector<int> shown = hideLayers();
        RenderScene(calls, kHeight, kWidth);
        QImage frame = ReadFrame(gl, fbo);
        showLayers(shown);
        return frame;
    };
    const std::vector<int> shown = hideLayers();
    const double emptyMedian = medianFrameMs();
    const QImage empty = ReadFrame(gl, fbo);
    showLayers(shown);
    // The frames of a moving camera, drawn by `route` (the exact picture,
    // then as the view draws them while the camera moves), from the same
    // camera: the frame times, the view's own part of them, the vertices
    // sent and the pixels the last one draws. The camera ends moved on.
    struct Moving {
        Times t;
        double cpuMs;
        long long sent, drawn;
    };
    struct Camera {
        float camDist, panX, panY, panZ;
        long double rotA, rotB;
    };
    auto camera = [] {
        return Camera{ViewState.CamDist, ViewState.PanX, ViewState.PanY, ViewState.PanZ, ViewState.ViewRotA,
                      ViewState.ViewRotB};
    };
    auto place = [](const Camera& c) {
        ViewState.CamDist = c.camDist;
        ViewState.PanX = c.panX, ViewState.PanY = c.panY, ViewState.PanZ = c.panZ;
        ViewState.ViewRotA = c.rotA, ViewState.ViewRotB = c.rotB;
        GlUpdatePanFactors();
    };
    auto moving = [&](void (*move)(), PathRoute route) {
        const Camera from = camera();
        Moving m{};
        calls.sent = 0;
        m.t = frameTimes(move, false, route);
        m.sent = calls.sent / kFrames;
        const QImage moved = ReadFrame(gl, fbo);
        m.drawn = DrawnPixels(moved, emptyAtCamera());
        place(from);
        m.cpuMs = frameTimes(move, true, route).median;
        return m;
    };
    // Drawn exactly, as the view drew every frame of a zoom or a pan
    // before, and as it draws a moving camera's frames now; the camera
    // ends where it started.
    auto bothWays = [&](void (*move)()) {
        const Camera from = camera();
        const Moving exact = moving(move, PathRoute::Culled);
        place(from);
        const Moving coarse = moving(move, PathRoute::Moving);
        place(from);
        return std::pair{exact, coarse};
    };
    // The operator's moves, a frame after each: a turn by a degree as a
    // drag makes it, a wheel notch in or out and a pan key's step, as the
    // main window makes them.
    void (*turn)() = [] { ViewState.ViewRotA += 1; };
    void (*wheelIn)() = [] { GlZoomIn(); };
    void (*wheelOut)() = [] { GlZoomOut(); };
    void (*pan)() = [] { GlPanRight(); };
    const Camera fit = camera();
    const auto turning = bothWays(turn);
    const auto zoomingIn = bothWays(wheelIn);
    const auto panning = bothWays(pan);
    // Eight times closer: no coarse level stands for the path there.
    ViewState.CamDist /= 8;
    const auto closeTurning = bothWays(turn);
    const auto zoomingOut = bothWays(wheelOut);
    const auto closePanning = bothWays(pan);
    place(fit);
    calls.sent = 0;
    const double median = medianFrameMs();
    const long long segments = Segments();
    const long long drawn = DrawnPixels(ReadFrame(gl, fbo), empty);
    std::printf("%s, %lld input lines, load with preview buffers %.1f ms, %s\n", file.c_str(), CountFileLines(file),
                loadMs, reinterpret_cast<const char*>(gl.glGetString(GL_RENDERER)));
    std::printf("level cells sorted in %.1f ms\n", sortMs);
    std::printf("path mode: %s, %s\n", ViewState.GLNoPath ? "none" : ViewState.GLPathAsPoints ? "points" : "lines",
                keep ? "underlay kept while the camera stands" : "every frame drawn whole");
    std::printf("without the path: frame_ms_median=%.2f\n", emptyMedian);
    // What each level holds against the whole arrays, in vertices: what a
    // frame that draws it has to weigh at most.
    {
        long long whole = 0, level[PathLevelCount] = {};
        for (int layer : JobPaths.UsedLayers)
            for (const TPathArray* a : {&JobPaths.Layers[static_cast<size_t>(layer)].Rapid,
                                        &JobPaths.Layers[static_cast<size_t>(layer)].Feed}) {
                whole += a->Count;
                for (int k = 0; k < PathLevelCount; ++k) level[k] += static_cast<long long>(a->Levels[static_cast<size_t>(k)].size());
            }
        std::printf("vertices: whole=%lld", whole);
        for (int k = 0; k < PathLevelCount; ++k) std::printf(" cell_%gmm=%lld", PathLevelCell[k], level[k]);
        const double pixelsPerMm =
            kHeight / 2 / std::tan(ViewFieldOfView / 2 * std::numbers::pi / 180) / std::fabs(ViewState.CamDist);
        std::printf(" pixels_per_mm=%.2f\n", pixelsPerMm);
    }
    auto print = [](const char* what, const std::pair<Moving, Moving>& both) {
        const char* ways[2] = {"exact", "as while moving"};
        for (int k = 0; k < 2; ++k) {
            const Moving& m = k == 0 ? both.first : both.second;
            std::printf("%s, %s: frame_ms_median=%.2f frame_ms_max=%.2f cpu_ms_median=%.2f vertices_sent=%lld "
                        "drawn_pixels=%lld\n",
                        what, ways[k], m.t.median, m.t.slowest, m.cpuMs, m.sent, m.drawn);
        }
    };
    print("camera turning", turning);
    print("wheel zooming in", zoomingIn);
    print("panning", panning);
    print("camera turning 8x closer", closeTurning);
    print("wheel zooming out from 8x closer", zoomingOut);
    print("panning 8x closer", closePanning);
    const double bytesPerSegment =
        segments > 0 ? static_cast<double>(PathBufferBytes()) / static_cast<double>(segments) : 0.0;
    std::printf("segments=%lld frame_ms_median=%.2f drawn_pixels=%lld vertices_sent=%lld buffer_bytes_per_segment=%.1f\n",
                segments, median, drawn, calls.sent / kFrames, bytesPerSegment);
    FreeJobLists();
    kept.Release(gl);
    bool draws = segments > 0 && drawn > 0;
    for (const auto* both : {&turning, &zoomingIn, &panning, &closeTurning, &zoomingOut, &closePanning})
        draws = draws && both->first.drawn > 0 && both->second.drawn > 0;
    if (!draws) std::printf("%s draws nothing\n", file.c_str());
    return draws;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    bool fc16 = false, keep = true, lines = false, trochoids = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--fc16")
            fc16 = true;
        else if (std::string(argv[i]) == "--no-keep")
            keep = false;
        else if (std::string(argv[i]) == "--lines")
            lines = true;
        else if (std::string(argv[i]) == "--trochoids")
            trochoids = true;
        else
            files.push_back(argv[i]);
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tolvex-view-frame-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string dir = folder.string() + "/";
    if (files.empty() && trochoids) {
        // Below the point-path threshold: drawn as lines as shipped.
        files = {dir + "trochoids.nc"};
        ReplaceFileContent(files[0], bench::TrochoidProgram(480000), false);
    } else if (files.empty()) {
        files = {dir + "pocket.nc", dir + "pocket_incremental.nc"};
        // The same pocket twice, at most 1,000,000 lines each (beyond that
        // the view draws no path): the incremental one has a line more.
        ReplaceFileContent(files[0], bench::SampleProgram(1000000 - 4), false);
        ReplaceFileContent(files[1], bench::IncrementalSampleProgram(1000000 - 4), false);
    }
    InitGlobalCfg();
    InitParam();
    // Lines at any length: neither drawn as points nor left without a path.
    if (lines) Glob.GLPointPathTreshold = Glob.GLNoPathTreshold = 0;
    // The G-code settings of the benchmark's own folder, with the common
    // program extensions in the mask.
    Glob.ProgDir = dir;
    GcodeCfg.Extenze = "*.nc;*.ngc;*.gcode;*.tap;*.cnc;*.ncp";
    SaveGcodeCfg();
    InstallCoreLinks();
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 0;
    Log.SetSysLogSize(1000);
    Glob.UseGL = 1;
    for (int l = 1; l <= LayerCount; ++l) Glob.Layer[static_cast<size_t>(l)].Show = 1;
    InstallViewPathSink(&JobViewPaths());

    QOpenGLContext context;
    context.setFormat(JobViewFormat());
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::printf("no GL context\n");
        return 1;
    }
    auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(&context);
    if (!gl || !gl->initializeOpenGLFunctions()) {
        std::printf("no fixed-function GL\n");
        return 1;
    }
    QOpenGLFramebufferObject fbo(kWidth, kHeight);
    fbo.bind();
    SetViewState(*gl);
    SetViewProjection(*gl, kWidth, kHeight);
    bool ok = true;
    for (const std::string& file : files) {
        LoadedJob.JobFileName = file;
        ok = Workload(*gl, fbo, file, fc16, keep) && ok;
    }
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
