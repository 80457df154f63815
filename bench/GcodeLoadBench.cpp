// A generated CAM program of 100, 10^5 and 10^6 lines through the whole load:
// reader, corner smoothing, preview and extents; with the heap the result
// keeps per input line beyond the NC text.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "GcodeSample.h"
#include "config/Glob.h"
#include "job/DrawingLists.h"
#include "job/GcodeCfg.h"
#include "job/GcodeReader.h"
#include "job/NcProgram.h"
#include "job/PlineBuilder.h"
#include "job/ProgramExtents.h"
#include "platform/BigBlocks.h"
#include "platform/FileOps.h"

namespace {

using namespace tolvex;

// The heap and the big blocks that large lists and records take beside it.
size_t HeapInUse() { return mallinfo2().uordblks + BigBlockBytesInUse(); }

// One program file per size, written once, in a folder of its own with the
// default settings file.
const std::string& ProgramFile(long long lines) {
    static std::map<long long, std::string> files;
    auto it = files.find(lines);
    if (it != files.end()) return it->second;
    const std::string dir = (std::filesystem::temp_directory_path() / ("tolvex-gcode-bench-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(dir);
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
    DeleteObjectList(ViewList.Head, ViewList.Tail, 1);
}

void BM_GcodeLoad(benchmark::State& state) {
    const long long lines = state.range(0);
    const std::string& file = ProgramFile(lines);
    double keptPerLine = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Unload();
        const size_t before = HeapInUse();
        state.ResumeTiming();
        {
            PlineAreaScope area;
            benchmark::DoNotOptimize(LoadGcode(file));
            AxisPos4 mn, mx;
            benchmark::DoNotOptimize(ComputeProgramExtents(true, mn, mx));
        }
        state.PauseTiming();
        size_t text = 0;
        for (std::string_view t : NcLineList) text += t.size();
        keptPerLine = (static_cast<double>(HeapInUse()) - static_cast<double>(before) - static_cast<double>(text)) /
                      static_cast<double>(lines);
        state.ResumeTiming();
    }
    state.counters["ncLines"] = static_cast<double>(NcLineList.Count());
    state.counters["keptBytesPerLine"] = keptPerLine;
    state.SetItemsProcessed(state.iterations() * lines);
    Unload();
}

BENCHMARK(BM_GcodeLoad)->Arg(100)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
