// Large jobs loaded as the main window loads them (its 2D and 3D commands
// without a dialog, the shipped configuration's switches: no 3D view,
// Control.nc written, path lengths worked out; the CAM area reads the
// drawing file's sections as in the program): the memory each load takes
// at its peak, over the file's size, is to stay at most 4. The workloads:
// a plot of many strokes, one of millions of short strokes, a G-code program of 10^7 lines
// (TOLVEX_GCODE_LINES sets another count), a drill file and a drawing file
// (TOLVEX_LOAD_MB sets their size, 40 MB by default). Each load runs in a
// child process of its own whose peak resident size is reset before the
// load (Linux: /proc/self/clear_refs), so the figure is what that load took
// and nothing an earlier one left. A load that failed (no job after it, or
// a plot with fewer or more polylines than it has strokes), a
// child that did not report, or a load over the target makes the program
// exit non-zero; the figures are printed either way.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CoreLinks.h"
#include "ChildPeak.h"
#include "base/Log.h"
#include "cam/CamFileSections.h"
#include "config/Glob.h"
#include "config/records/HpglImportSettings.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "job/program/GcodeCfg.h"
#include "job/program/LoadedJob.h"
#include "job/program/NcProgram.h"
#include "machine/PlcSeam.h"
#include "mainwindow/jobfiles/JobLoads.h"

namespace {

using namespace tolvex;

bool workloadFailed = false;
constexpr double kTarget = 4.0;

size_t EnvCount(const char* name, size_t fallback) {
    const char* v = std::getenv(name);
    const long long n = v ? std::atoll(v) : 0;
    return n > 0 ? static_cast<size_t>(n) : fallback;
}
size_t FileBytes() { return EnvCount("TOLVEX_LOAD_MB", 40) << 20; }
size_t GcodeLines() { return EnvCount("TOLVEX_GCODE_LINES", 10000000); }

const std::string& Folder() {
    static const std::string dir = [] {
        const std::string d =
            (std::filesystem::temp_directory_path() / ("tolvex-load-memory-" + std::to_string(getpid()))).string() +
            "/";
        std::filesystem::create_directories(d + "Logs");
        std::filesystem::create_directories(d + "Int");
        return d;
    }();
    return dir;
}

// A number that moves on from line to line, as a real program's do.
std::string Coord(size_t i, unsigned k) {
    const size_t v = (i * k) % 400000;
    return std::to_string(v / 1000) + "." + std::to_string(v % 1000);
}

// The body `unit(i)` written again and again after `head` up to `size`
// bytes (or `count` units), then `tail`; `units`, when given, is told how
// many were written.
template <typename Unit>
std::string WriteFile(const std::string& name, const std::string& head, Unit unit, const std::string& tail,
                      size_t size, size_t count = SIZE_MAX, size_t* units = nullptr) {
    const std::string path = Folder() + name;
    std::ofstream out(path, std::ios::binary);
    out << head;
    std::string block;
    size_t written = head.size();
    size_t i = 0;
    for (; i < count && written < size; ++i) {
        block += unit(i);
        if (block.size() >= (1u << 20)) {
            out << block;
            written += block.size();
            block.clear();
        }
    }
    out << block << tail;
    if (units) *units = i;
    return path;
}

enum class Command { Load2D, Load3D };

size_t DrawingRecords() {
    size_t n = 0;
    for (const EntityRecord* r = DrawingList.Head; r; r = r->Next) ++n;
    return n;
}

// The peak the load took over the file's size, measured in a child; -1
// when the child did not report, -2 when the load left no job, or a
// drawing of other than `records` records (when given): a load cut short
// would pass for one that takes little.
double PeakOverFileSize(Command command, const std::string& file, size_t records) {
    return bench::ChildPeakOverFileSize(file, [&] {
        if (command == Command::Load2D)
            Load2DMNUClick(file);
        else
            Load3DMnuClick(file);
        if (records != 0 && DrawingRecords() != records) return false;
        // A drawing's program went to Control.nc and is not held.
        return command == Command::Load3D ? !NcLineList.Empty() : DrawingProgramGenerated();
    });
}

void Measure(benchmark::State& state, Command command, const std::string& file, size_t records = 0) {
    double ratio = -1;
    for (auto _ : state) ratio = PeakOverFileSize(command, file, records);
    state.counters["fileMB"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
    std::filesystem::remove(file);
    if (!bench::ReportPeak(state, ratio, kTarget)) workloadFailed = true;
}

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    InstallCoreLinks();
    Glob.ProgDir = Folder();
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 0;
    Log.SetSysLogSize(400);
    // The shipped configuration's switches that a load reads.
    Glob.UseGL = 0;
    Glob.SaveControlNC = 1;
    Glob.CalcPathLength = 1;
    Glob.GLVBlockSize = 600000;
    Glob.OnLoadOn = 1;
    GcodeCfg.Extenze = "*.nc";
    SaveGcodeCfg();
    HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 40;
    InstallPlcEventRunner([](int) { return true; });
    // The drawing file's CAM sections are read as the program reads them.
    InstallCamSections(&TheCamSections());
}

// Strokes of twenty points each, one pen after another.
void BM_Plot(benchmark::State& state) {
    Setup();
    const auto stroke = [](size_t i) {
        std::string s = "SP" + std::to_string(i % 8 + 1) + ";PU" + std::to_string(i % 9000) + ",0;PD";
        for (unsigned k = 1; k <= 20; ++k) {
            s += std::to_string((i * 7 + k * 13) % 40000) + "," + std::to_string((i * 11 + k * 17) % 40000);
            s += k < 20 ? "," : ";";
        }
        return s + "\n";
    };
    size_t strokes = 0;
    const std::string file = WriteFile("plot.plt", "IN;", stroke, "PU;\n", FileBytes(), SIZE_MAX, &strokes);
    // A polyline a stroke.
    Measure(state, Command::Load2D, file, strokes);
}

// Strokes of two segments each, as a hatch or a plotted text gives them by
// the million: the records of the strokes, not their numbers, weigh.
void BM_PlotShort(benchmark::State& state) {
    Setup();
    const auto stroke = [](size_t i) {
        const auto n = [i](unsigned k) { return std::to_string((i * 7 + k * 13) % 40000); };
        return "SP" + std::to_string(i % 8 + 1) + ";PU" + n(1) + "," + n(2) + ";PD" + n(3) + "," + n(4) + "," + n(5) +
               "," + n(6) + ";\n";
    };
    size_t strokes = 0;
    const std::string file = WriteFile("short.plt", "IN;", stroke, "PU;\n", FileBytes(), SIZE_MAX, &strokes);
    Measure(state, Command::Load2D, file, strokes);
}

// A milling program: feeds in XY with a plunge now and then.
void BM_Gcode(benchmark::State& state) {
    Setup();
    const auto line = [](size_t i) {
        if (i % 1000 == 0) return "G1 Z-" + Coord(i, 3).substr(0, 3) + " F300\n";
        return "G1 X" + Coord(i, 7) + " Y" + Coord(i, 13) + "\n";
    };
    Measure(state, Command::Load3D,
            WriteFile("program.nc", "T1\nG0 X0 Y0 Z5\n", line, "M30\n", SIZE_MAX, GcodeLines()));
}

void BM_Drill(benchmark::State& state) {
    Setup();
    const auto hit = [](size_t i) {
        return (i % 5000 == 0 ? "T" + std::to_string(i / 5000 % 9 + 1) + "\n" : std::string()) + "X" +
               std::to_string((i * 7) % 300000) + "Y" + std::to_string((i * 13) % 200000) + "\n";
    };
    Measure(state, Command::Load2D, WriteFile("holes.drl", "M48\nMETRIC\n%\n", hit, "M30\n", FileBytes()));
}

// Polylines of fifty segments, arcs among them.
void BM_Drawing(benchmark::State& state) {
    Setup();
    const auto pline = [](size_t i) {
        std::string s = "  PLINE\n    Layer=" + std::to_string(i % 8 + 1) + "\n    Start x=" + Coord(i, 7) +
                        " y=" + Coord(i, 13) + "\n";
        for (unsigned k = 1; k <= 50; ++k) {
            if (k % 10 == 0)
                s += "    ArcTo  x=" + Coord(i + k, 7) + " y=" + Coord(i + k, 13) + "  a=45.0\n";
            else
                s += "    LineTo x=" + Coord(i + k, 7) + " y=" + Coord(i + k, 13) + "\n";
        }
        return s + "  ENDPLINE\n";
    };
    Measure(state, Command::Load2D,
            WriteFile("drawing.ydf", "OBJECTS\n", pline, "ENDOBJECTS\nEOF\n", FileBytes()));
}

BENCHMARK(BM_Plot)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotShort)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gcode)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drill)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drawing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!tolvex::bench::RunBenchmarks(argc, argv)) return 1;
    std::filesystem::remove_all(Folder());
    return workloadFailed ? 1 : 0;
}
