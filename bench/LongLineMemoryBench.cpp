// Every job reader against a file that is one huge line (200 MB by default;
// TOLVEX_LONG_LINE_MB sets another size): the memory the load takes at its
// peak, over the file's size, is to stay at most 2 (the line held once by
// the reader and once more at most). Each load runs in a child process of
// its own, whose peak resident size is reset before the load (Linux:
// /proc/self/clear_refs), so the figure is what that load took and nothing
// an earlier one left. A reader over the target, or a child that did not
// report, makes the program exit non-zero.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CoreLinks.h"
#include "ChildPeak.h"
#include "config/Glob.h"
#include "config/records/HpglImportSettings.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/GcodeCfg.h"
#include "job/readers/ProgramFileLoad.h"
#include "job/readers/DrillReader.h"
#include "job/readers/HpglReader.h"
#include "job/readers/YdfReader.h"
#include "platform/FileOps.h"

namespace {

using namespace tolvex;

bool workloadFailed = false;
constexpr double kTarget = 2.0;

size_t FileMegabytes() {
    const char* mb = std::getenv("TOLVEX_LONG_LINE_MB");
    const long v = mb ? std::atol(mb) : 0;
    return v > 0 ? static_cast<size_t>(v) : 200;
}

const std::string& Folder() {
    static const std::string dir = [] {
        const std::string d =
            (std::filesystem::temp_directory_path() / ("tolvex-long-line-" + std::to_string(getpid()))).string() + "/";
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// A file of `head`, then one line of `unit` repeated up to the size, then `tail`.
std::string WriteFile(const std::string& name, const std::string& head, const std::string& unit,
                      const std::string& tail) {
    const std::string path = Folder() + name;
    std::ofstream out(path, std::ios::binary);
    const size_t size = FileMegabytes() << 20;
    out << head;
    std::string block;
    while (block.size() < (1u << 20)) block += unit;
    size_t written = head.size();
    while (written + block.size() <= size) {
        out << block;
        written += block.size();
    }
    out << tail;
    return path;
}

enum class Reader { Gcode, Fc16, Ncp, Drill, Plot, Drawing };

void Load(Reader reader, const std::string& file) {
    const PlineAreaScope area;
    AxisPos4 mn, mx;
    switch (reader) {
        case Reader::Gcode: ReadProgramFile(file, false); break;
        case Reader::Fc16: ReadProgramFile(file, true); break;
        case Reader::Ncp: ReadProgramFile(file, false); break;
        case Reader::Drill: LoadDRL(file, mn, mx); break;
        case Reader::Plot: LoadHPGL(file, mn, mx); break;
        case Reader::Drawing: LoadYDF(file, mn, mx); break;
    }
}

// The peak the load took over the file's size, measured in a child.
double PeakOverFileSize(Reader reader, const std::string& file) {
    return bench::ChildPeakOverFileSize(file, [&] {
        Load(reader, file);
        return true;
    });
}

void Measure(benchmark::State& state, Reader reader, const std::string& file) {
    double ratio = -1;
    for (auto _ : state) ratio = PeakOverFileSize(reader, file);
    std::filesystem::remove(file);
    state.counters["fileMB"] = static_cast<double>(FileMegabytes());
    if (!bench::ReportPeak(state, ratio, kTarget)) workloadFailed = true;
}

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    InstallCoreLinks();
    Glob.ProgDir = Folder();
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 0;
    GcodeCfg.Extenze = "*.nc;*.ncp";
    SaveGcodeCfg();
    HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 40;
}

// The line's words after a first move: numbers no letter claims, which the
// reader lists as ignored.
void BM_GcodeLine(benchmark::State& state) {
    Setup();
    Measure(state, Reader::Gcode, WriteFile("line.nc", "T1 G0 X0 Y0 Z0", " 12.5", ""));
}
void BM_Fc16Line(benchmark::State& state) {
    Setup();
    Measure(state, Reader::Fc16, WriteFile("fc16.nc", "T1\nG0 X0 Y0 Z0\nG1 X1", " 12.5", ""));
}
void BM_NcpLine(benchmark::State& state) {
    Setup();
    Measure(state, Reader::Ncp, WriteFile("line.ncp", "MOVEABS X1000 Y2000 Z0", " 12.5", ""));
}
// A body line: a hit, then words the reader passes over.
void BM_DrillLine(benchmark::State& state) {
    Setup();
    Measure(state, Reader::Drill, WriteFile("line.drl", "M48\nMETRIC\n%\nT1\nX1000Y2000", " M71", ""));
}
// One stroke, then pen-up moves: the tokens alone, without a drawing to hold.
void BM_PlotLine(benchmark::State& state) {
    Setup();
    Measure(state, Reader::Plot, WriteFile("line.plt", "IN;SP1;PU0,0;PD100,100;PU;", "PA1000,1000;", ""));
}
// A line no block knows, between two points.
void BM_DrawingLine(benchmark::State& state) {
    Setup();
    Measure(state, Reader::Drawing,
            WriteFile("line.ydf", "OBJECTS\n  POINT\n    Start x=1 y=1\n  ENDPOINT\n", "  LineTo x=1.0 y=2.0",
                      "\n  POINT\n    Start x=2 y=2\n  ENDPOINT\nENDOBJECTS\nEOF\n"));
}

BENCHMARK(BM_GcodeLine)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fc16Line)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NcpLine)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrillLine)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotLine)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingLine)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!tolvex::bench::RunBenchmarks(argc, argv)) return 1;
    std::filesystem::remove_all(Folder());
    return workloadFailed ? 1 : 0;
}
