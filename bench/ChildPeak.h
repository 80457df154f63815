#pragma once
// The peak memory a load takes, measured in a child process of its own whose
// peak resident size is reset before the load (Linux: /proc/self/clear_refs),
// so the figure is what that load took and nothing an earlier one left.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace tolvex::bench {

// "VmRSS:" or "VmHWM:" of this process, in bytes.
inline size_t StatusBytes(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stoull(line.substr(std::string(key).size())) * 1024;
    return 0;
}

// The peak `load()` took over the size of `file`, measured in a child; -1
// when the child did not report, -2 when `load()` said it failed.
template <typename Load>
double ChildPeakOverFileSize(const std::string& file, Load load) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFd[0]);
        // Resets the peak to what the child holds now.
        { std::ofstream("/proc/self/clear_refs") << "5"; }
        const size_t before = StatusBytes("VmRSS:");
        const bool loaded = load();
        const double taken = static_cast<double>(StatusBytes("VmHWM:")) - static_cast<double>(before);
        const double ratio = loaded ? taken / static_cast<double>(std::filesystem::file_size(file)) : -2;
        if (write(pipeFd[1], &ratio, sizeof ratio) != sizeof ratio) _exit(2);
        _exit(0);
    }
    close(pipeFd[1]);
    double ratio = -1;
    if (read(pipeFd[0], &ratio, sizeof ratio) != sizeof ratio) ratio = -1;
    close(pipeFd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return ratio;
}

// Shows `ratio`, as ChildPeakOverFileSize gave it, as the benchmark's
// "peakOverFileSize" and fails the benchmark, saying why, when the child did
// not report, the load failed or the peak passed `target`; false then.
inline bool ReportPeak(benchmark::State& state, double ratio, double target) {
    state.counters["peakOverFileSize"] = ratio;
    if (ratio == -2) {
        state.SkipWithError("the load left no job, or not the whole file's");
    } else if (ratio < 0) {
        state.SkipWithError("the load's child did not report");
    } else if (ratio > target) {
        char over[32];
        std::snprintf(over, sizeof over, "%g", target);
        const std::string text = "the load held " + std::to_string(ratio) + " times the file's size, over " + over;
        state.SkipWithError(text.c_str());
    } else {
        return true;
    }
    return false;
}

// Runs the registered benchmarks; false when the command line holds an
// argument they do not know.
inline bool RunBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

}  // namespace tolvex::bench
