// A generated CAM program of 100, 10^5 and 10^6 lines through the whole load:
// reader, corner smoothing, preview and extents; with the heap the result
// keeps per input line beyond the NC text. Beside it, in the same run, the
// floor of any loader (words split, numbers converted, nothing kept) over
// the same file: the load is to stay within 8 times the floor and to keep
// at most 70 bytes per line beyond the text. A load that fails, or a floor
// that cannot read the file, makes the program exit non-zero.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "app/CoreLinks.h"
#include "GcodeSample.h"
#include "GcodeWordsFloor.h"
#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/NcProgram.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/ProgramExtents.h"
#include "platform/BigBlocks.h"
#include "platform/FileOps.h"

namespace {

using namespace tolvex;

bool workloadFailed = false;

// The heap and the big blocks that large lists and records take beside it.
size_t HeapInUse() { return mallinfo2().uordblks + BigBlockBytesInUse(); }

double SecondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One program file per size, written once, in a folder of its own with the
// default settings file.
const std::string& ProgramFile(long long lines) {
    static std::map<long long, std::string> files;
    auto it = files.find(lines);
    if (it != files.end()) return it->second;
    const std::string dir = (std::filesystem::temp_directory_path() / ("tolvex-gcode-bench-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(dir);
    InstallCoreLinks();
    Glob.ProgDir = dir;
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 0;
    // As the shipped configuration has it: the smoothing pass looks at the
    // program once (it changes nothing without G64).
    Glob.ChamferPass = 1;
    SaveGcodeCfg();
    const std::string file = dir + "job" + std::to_string(lines) + ".nc";
    ReplaceFileContent(file, bench::SampleProgram(lines), false);
    return files.emplace(lines, file).first->second;
}

void Unload() {
    NcLineList.Clear();
    FreeJobLists();
}

void Fail(benchmark::State& state, const char* what) {
    workloadFailed = true;
    state.SkipWithError(what);
}

// The floor alone.
void BM_GcodeWordsFloor(benchmark::State& state) {
    const std::string& file = ProgramFile(state.range(0));
    for (auto _ : state) {
        const bench::WordsFloorResult r = bench::ReadWordsOnly(file);
        if (!r.ok || r.words == 0) {
            Fail(state, "the floor could not read the sample program");
            break;
        }
        benchmark::DoNotOptimize(r.sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The whole load, timed by hand so that the floor can be timed beside it in
// every iteration: timesFloor is the fastest load over the fastest floor,
// the least disturbed figures of each on a shared machine.
void BM_GcodeLoad(benchmark::State& state) {
    const long long lines = state.range(0);
    const std::string& file = ProgramFile(lines);
    double keptPerLine = 0, loadSeconds = 1e30, floorSeconds = 1e30;
    for (auto _ : state) {
        Unload();
        auto t0 = std::chrono::steady_clock::now();
        const bench::WordsFloorResult floor = bench::ReadWordsOnly(file);
        floorSeconds = std::min(floorSeconds, SecondsSince(t0));
        benchmark::DoNotOptimize(floor.sum);
        if (!floor.ok) {
            Fail(state, "the floor could not read the sample program");
            break;
        }
        const size_t before = HeapInUse();
        t0 = std::chrono::steady_clock::now();
        bool loaded;
        {
            PlineAreaScope area;
            loaded = LoadGcode(file).Loaded;
            AxisPos4 mn, mx;
            benchmark::DoNotOptimize(ComputeProgramExtents(true, mn, mx));
        }
        const double seconds = SecondsSince(t0);
        loadSeconds = std::min(loadSeconds, seconds);
        state.SetIterationTime(seconds);
        if (!loaded) {
            Fail(state, "the sample program did not load");
            break;
        }
        size_t text = 0;
        for (std::string_view t : NcLineList) text += t.size();
        keptPerLine = (static_cast<double>(HeapInUse()) - static_cast<double>(before) - static_cast<double>(text)) /
                      static_cast<double>(lines);
    }
    state.counters["ncLines"] = static_cast<double>(NcLineList.Count());
    state.counters["keptBytesPerLine"] = keptPerLine;
    state.counters["bestLoadMs"] = loadSeconds * 1000;
    state.counters["bestFloorMs"] = floorSeconds * 1000;
    state.counters["timesFloor"] = loadSeconds / floorSeconds;
    state.SetItemsProcessed(state.iterations() * lines);
    Unload();
}

BENCHMARK(BM_GcodeWordsFloor)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GcodeLoad)->Arg(100)->Arg(100000)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return workloadFailed ? 1 : 0;
}
