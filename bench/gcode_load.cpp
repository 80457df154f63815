// Loads a G-code file through every pass (reader, corner smoothing, extents,
// preview) and prints the NC lines, the time taken against the floor of any
// loader (words split and numbers converted, nothing kept) and the heap kept
// per input line beyond the NC text. Without a file a generated program of
// 1,000,000 lines is loaded; with --trochoids a generated 480,000-line
// pocket of trochoidal loops, every line an arc. Exits non-zero when the
// load stops.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/CoreLinks.h"
#include "BenchFolder.h"
#include "GcodeSample.h"
#include "GcodeWordsFloor.h"
#include "base/FileLineCount.h"
#include "base/Log.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/NcProgram.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/ProgramExtents.h"
#include "platform/BigBlocks.h"
#include "platform/FileOps.h"

using namespace tolvex;

// The heap and the big blocks that large lists and records take beside it.
size_t HeapInUse() { return mallinfo2().uordblks + BigBlockBytesInUse(); }

int main(int argc, char** argv) {
    const bench::BenchFolder folder("tolvex-gcode-load");
    if (!folder.Made()) {
        std::fprintf(stderr, "gcode_load: no temporary folder\n");
        return 1;
    }
    std::string file;
    if (argc > 1 && std::string(argv[1]) == "--trochoids") {
        file = folder.File("trochoids.nc");
        ReplaceFileContent(file, bench::TrochoidProgram(480000), false);
    } else if (argc > 1) {
        file = argv[1];
        if (!FileExists(file)) {
            std::fprintf(stderr, "gcode_load: %s does not exist\n", file.c_str());
            return 1;
        }
    } else {
        file = folder.File("sample.nc");
        ReplaceFileContent(file, bench::SampleProgram(1000000), false);
    }
    // The reader wants its settings file in the program folder; the run's
    // own folder with the defaults serves, so nothing is written beside the
    // program being measured.
    InstallCoreLinks();
    Glob.ProgDir = folder.Path() + "/";
    SaveGcodeCfg();
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 0;
    Log.SetSysLogSize(1000);
    // As the shipped configuration has it: the smoothing pass looks at the
    // program once (it changes nothing without G64).
    Glob.ChamferPass = 1;

    const auto f0 = std::chrono::steady_clock::now();
    const bench::WordsFloorResult floor = bench::ReadWordsOnly(file);
    const double floorMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count();
    if (!floor.ok) {
        std::printf("cannot read %s\n", file.c_str());
        return 1;
    }

    const size_t heapBefore = HeapInUse();
    const auto t0 = std::chrono::steady_clock::now();
    GcodeLoadResult result;
    AxisPos4 mn, mx;
    bool extents;
    {
        PlineAreaScope area;
        result = LoadGcode(file);
        extents = ComputeProgramExtents(true, mn, mx);
    }
    const auto t1 = std::chrono::steady_clock::now();
    const size_t heapAfter = HeapInUse();

    size_t textBytes = 0;
    for (std::string_view t : NcLineList) textBytes += t.size();
    const long long inputLines = CountFileLines(file);
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    std::printf("%s, %lld input lines, %zu NC lines, %.1f ms\n",
                result.Loaded ? "complete" : ("stopped at tool " + std::to_string(result.Tool)).c_str(), inputLines,
                NcLineList.Count(), ms);
    std::printf("floor (words and numbers only): %.1f ms; the load takes %.2f times that\n", floorMs,
                floorMs > 0 ? ms / floorMs : 0.0);
    if (extents)
        std::printf("extents X %.3Lf..%.3Lf Y %.3Lf..%.3Lf Z %.3Lf..%.3Lf\n", mn.X, mx.X, mn.Y, mx.Y, mn.Z, mx.Z);
    const double kept = static_cast<double>(heapAfter) - static_cast<double>(heapBefore) - static_cast<double>(textBytes);
    std::printf("heap kept beyond the NC text: %.1f MB, %.1f bytes per input line\n", kept / 1e6,
                inputLines > 0 ? kept / static_cast<double>(inputLines) : 0.0);
    FreeJobLists();
    return result.Loaded ? 0 : 1;
}
