// The drawing's G-code generator on 100,000 segments (lines and arcs, open
// and closed polylines) on 5 layers, each machined in 3 passes: the time of
// one run and the lines it writes per second. A run that does not write a
// move for every segment of every pass fails the program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "app/CoreLinks.h"
#include "cam/JobSetValues.h"
#include "cam/ToolLayers.h"
#include "config/Glob.h"
#include "job/generator/GcodeGenerator.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"

namespace {

using namespace tolvex;

constexpr int kLayers = 5;
constexpr int kSegments = 100000;
constexpr int kPerPline = 100;
constexpr int kPasses = 3;

// Polylines of 100 segments along a row, half of them closed back to their
// start, every fourth segment an arc.
void BuildDrawing() {
    if (ViewList.Head) return;
    const long double pi = std::numbers::pi_v<long double>;
    const int plines = kSegments / kPerPline;
    for (int i = 0; i < plines; ++i) {
        const auto layer = static_cast<uint8_t>(1 + i % kLayers);
        PlineEntity* p = NewPlineEntity(kPerPline, layer);
        const long double x0 = (i % 40) * 30.0L, y0 = (i / 40) * 12.0L;
        p->Start = {x0, y0};
        const bool closed = i % 2 == 0;
        for (int k = 0; k < kPerPline; ++k) {
            PlineSegment& s = p->Segments()[k];
            if (closed && k == kPerPline - 1) {
                s = {0, x0, y0};
                continue;
            }
            const long double step = closed ? 0.5L : 0.25L;
            const int up = closed && k >= kPerPline / 2;
            s.x = x0 + (up ? (kPerPline - 1 - k) : (k + 1)) * step * (closed ? 0.5L : 1);
            s.y = y0 + (up ? 5 : 0) + (k % 2) * 0.1L;
            s.angle = k % 4 == 3 ? pi / 6 : 0;
        }
        ListAppend(p, ViewList.Head, ViewList.Tail);
    }
    SortListByLayer(ViewList.Head, ViewList.Tail, false);
}

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tolvex-generator-bench";
    std::filesystem::create_directories(dir);
    InstallCoreLinks();
    Glob.ProgDir = dir.string() + "/";
    SaveGcodeCfg();
    InitTool();
    for (int n = 1; n <= ToolLayerCount; ++n) {
        TRTool& t = Glob.RTool[static_cast<size_t>(n)];
        for (int p = 1; p <= kPasses; ++p) t.Passes[static_cast<size_t>(p)] = {0.5L * p, 2, 10, 12000};
        Glob.Layer[static_cast<size_t>(n)].Run = 1;
    }
    Glob.AxisMaxSpeedIp1 = {100, 100, 50, 20};
    SetValues.PrejezdNadMat = 5;
    SetValues.VyskaZapichRez = 1;
    BuildDrawing();
}

void BM_GenerateGcode(benchmark::State& state) {
    Setup();
    size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        NcLineList.Clear();
        state.ResumeTiming();
        GenerateGcode(ViewList.Head);
        lines = NcLineList.Count();
    }
    if (lines < static_cast<size_t>(kSegments) * kPasses) {
        std::fprintf(stderr, "the generator wrote %zu lines for %d segments in %d passes\n", lines, kSegments, kPasses);
        std::exit(1);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["linesPerSecond"] =
        benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_GenerateGcode)->Unit(benchmark::kMillisecond);

}  // namespace
