// Loads a G-code file through every pass (reader, corner smoothing, extents,
// preview) and prints the NC lines, the time taken and the heap kept per
// input line beyond the NC text. Without a file a generated program of
// 1,000,000 lines is loaded. Exits non-zero when the load did not complete.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "GcodeSample.h"
#include "app/Log.h"
#include "app/TextHelpers.h"
#include "config/Glob.h"
#include "job/DrawingLists.h"
#include "job/GcodeCfg.h"
#include "job/GcodeReader.h"
#include "job/NcProgram.h"
#include "job/PlineBuilder.h"
#include "job/ProgramExtents.h"
#include "platform/BigBlocks.h"
#include "platform/FileOps.h"

using namespace tolvex;

// The heap and the big blocks that large lists and records take beside it.
size_t HeapInUse() { return mallinfo2().uordblks + BigBlockBytesInUse(); }

// The reader reports a failed load only through its log lines: its result is
// 0 or the last tool number either way.
bool LoadFailed() {
    for (const std::string& line : Log.SysRing().InOrder())
        if (line.find("Err:Gcode read FAILED") != std::string::npos || line.find("Err:parse NC") != std::string::npos)
            return true;
    return false;
}

int main(int argc, char** argv) {
    std::string file;
    if (argc > 1) {
        file = argv[1];
        if (!FileExists(file)) {
            std::fprintf(stderr, "gcode_load: %s does not exist\n", file.c_str());
            return 1;
        }
    } else {
        file = "/tmp/gcode_load_sample.nc";
        ReplaceFileContent(file, bench::SampleProgram(1000000), false);
    }
    // The settings file sits beside the program; the defaults serve.
    const size_t slash = file.find_last_of('/');
    Glob.ProgDir = slash == std::string::npos ? "./" : file.substr(0, slash + 1);
    if (!FileExists(Glob.ProgDir + "Gcode.gcfg")) SaveGcodeCfg();
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 0;
    Log.SetSysLogSize(1000);
    // As the shipped configuration has it: the smoothing pass looks at the
    // program once (it changes nothing without G64).
    Glob.ChamferPass = 1;

    const size_t heapBefore = HeapInUse();
    const auto t0 = std::chrono::steady_clock::now();
    uint8_t result;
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
    std::printf("result %d, %lld input lines, %zu NC lines, %.1f ms\n", result, inputLines, NcLineList.Count(), ms);
    if (extents)
        std::printf("extents X %.3Lf..%.3Lf Y %.3Lf..%.3Lf Z %.3Lf..%.3Lf\n", mn.X, mx.X, mn.Y, mx.Y, mn.Z, mx.Z);
    const double kept = static_cast<double>(heapAfter) - static_cast<double>(heapBefore) - static_cast<double>(textBytes);
    std::printf("heap kept beyond the NC text: %.1f MB, %.1f bytes per input line\n", kept / 1e6,
                inputLines > 0 ? kept / static_cast<double>(inputLines) : 0.0);
    DeleteObjectList(ViewList.Head, ViewList.Tail, 1);
    if (LoadFailed()) {
        std::fprintf(stderr, "gcode_load: the load did not complete\n");
        return 1;
    }
    return 0;
}
