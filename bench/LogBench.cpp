// What a system line costs under the configuration's default policies (every
// line rewrites the whole file and flushes it) against a light policy (the
// file is written only at cycle ends), with a full ring of the default size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CoreLinks.h"
#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"

namespace {

using namespace tolvex;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvex-bench-XXXXXX").string();
        path_ = std::string(mkdtemp(pattern.data())) + "/";
        std::filesystem::create_directories(path_ + "Logs");
        InstallCoreLinks();
        Glob.ProgDir = path_;
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }

private:
    std::string path_;
};

void AddSysLogUnder(benchmark::State& state, uint8_t save, uint8_t flush) {
    BenchFolder folder;
    UiMode = 0;
    Glob.ControllerId = "00000000";
    Glob.ImedSysLogSave = 0;
    TLog log;
    log.SetSysLogSize(Glob.MaxSysLogCount);
    // A full ring of lines the size the machine operations write.
    for (int i = 0; i < Glob.MaxSysLogCount; ++i)
        log.AddSysLog("Sys:Ip1 Adr:1 PosRd X=123.456 Y=78.901 Z=-2.500 A=0.000 line " + std::to_string(i));
    Glob.ImedSysLogSave = save;
    Glob.ImedSysLogFlush = flush;
    int64_t n = 0;
    for (auto _ : state) log.AddSysLog("Sys:Move block accepted " + std::to_string(n++));
    state.SetItemsProcessed(state.iterations());
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 0;
}

void BM_AddSysLog_RewriteAndFlushEachLine(benchmark::State& state) { AddSysLogUnder(state, 3, 3); }
void BM_AddSysLog_CycleEndsOnly(benchmark::State& state) { AddSysLogUnder(state, 1, 0); }

BENCHMARK(BM_AddSysLog_RewriteAndFlushEachLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddSysLog_CycleEndsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
