// Loads a G-code program with the job view's path arrays and draws 20
// frames of the 3D view into an offscreen GL surface (run it under
// xvfb-run). The last line: segments=N frame_ms_median=T
// buffer_bytes_per_segment=B. Without a file a generated program of
// 1,000,000 lines is used. Exits non-zero when the load or GL fails.
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "GcodeSample.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "config/GlobDefaults.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/view/LoadedProgramView.h"
#include "job/view/PathBuffers.h"
#include "job/geometry/PlineBuilder.h"
#include "platform/FileOps.h"
#include "platform/LineReader.h"
#include "ui/main/JobExtents.h"
#include "ui/main/JobViewPaths.h"
#include "ui/main/SceneRender.h"
#include "ui/main/ViewCamera.h"
#include "ui/main/forms/JobGlView.h"
#include "ui/main/forms/QtGlCalls.h"

using namespace tolvex;

namespace {

constexpr int kWidth = 1280, kHeight = 800, kFrames = 20;

long long Segments() {
    long long n = 0;
    for (int layer : JobPaths.UsedLayers) {
        const TLayerPaths& l = JobPaths.Layers[static_cast<size_t>(layer)];
        n += l.Rapid.Count / 2 + (Glob.GLPathAsPoints ? l.Feed.Count : l.Feed.Count / 2);
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    std::string file;
    if (argc > 1) {
        file = argv[1];
    } else {
        file = "/tmp/view_frame_sample.nc";
        // 1,000,000 lines with the generator's head and tail.
        ReplaceFileContent(file, bench::SampleProgram(1000000 - 3), false);
    }
    InitGlobalCfg();
    InitParam();
    const size_t slash = file.find_last_of('/');
    Glob.ProgDir = slash == std::string::npos ? "./" : file.substr(0, slash + 1);
    if (!FileExists(Glob.ProgDir + "Gcode.gcfg")) SaveGcodeCfg();
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 0;
    Glob.UseGL = 1;
    Glob.JobFileName = file;
    for (int l = 1; l <= LayerCount; ++l) Glob.Layer[static_cast<size_t>(l)].Show = 1;
    InstallViewPathSink(&JobViewPaths());

    const auto t0 = std::chrono::steady_clock::now();
    GcodeLoadResult result;
    {
        PlineAreaScope area;
        result = LoadGcode(file);
    }
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ComputeJobExtents();
    if (!result.Loaded) {
        std::printf("the load of %s stopped\n", file.c_str());
        return 1;
    }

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
    GlResetView(false);
    QtGlCalls calls(*gl);
    std::vector<double> ms;
    for (int i = 0; i < kFrames; ++i) {
        const auto f0 = std::chrono::steady_clock::now();
        RenderScene(calls, kHeight);
        gl->glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = (ms[kFrames / 2 - 1] + ms[kFrames / 2]) / 2;
    const long long segments = Segments();
    std::printf("%s, %lld input lines, load with preview buffers %.1f ms, %s\n", file.c_str(), CountFileLines(file),
                loadMs, reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)));
    std::printf("path mode: %s\n", Glob.GLNoPath ? "none" : Glob.GLPathAsPoints ? "points" : "lines");
    std::printf("segments=%lld frame_ms_median=%.2f buffer_bytes_per_segment=%.1f\n", segments, median,
                segments > 0 ? static_cast<double>(PathBufferBytes()) / static_cast<double>(segments) : 0.0);
    DeleteObjectList(ViewList.Head, ViewList.Tail, 1);
    return segments > 0 ? 0 : 1;
}
