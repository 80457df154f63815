/*
 * Keeps the state that fuzz targets share within one process: a temporary folder made on first
 * use, the global record put back to its start-up values, and a clock without real waiting.
 * ResetConfig and WriteFuzzFile both reach the folder through FuzzDir, so whichever runs first
 * creates it. A failed check ends in abort, which skips exit handlers, so the folder then stays on
 * disk.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/CoreLinks.h"
#include "config/Glob.h"
#include "config/GlobDefaults.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"

namespace tolvex::fuzz {
namespace {

namespace fs = std::filesystem;

// Never destroyed: the removal at exit runs after the statics are gone.
const std::string* MakeDir() {
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/tolvex-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    if (!mkdtemp(pattern.data())) Fail("no temporary folder");
    const std::string* dir = new std::string(pattern + "/");
    std::atexit([] {
        // The error_code form keeps a failed removal from throwing inside an exit handler, which
        // would terminate the process.
        std::error_code ec;
        fs::remove_all(FuzzDir(), ec);
    });
    return dir;
}

// A reading moves the time on too: the link's line reads poll the clock
// without sleeping.
class FakeClock final : public ClockSource {
public:
    // From 1000 the first reading gives 1001; after SleepMs(50) the next gives 1052.
    uint32_t NowMs32() override { return ++now_; }
    void SleepMs(uint32_t ms) override { now_ += ms; }

private:
    uint32_t now_ = 1000;
};

}  // namespace

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    SplitLines(text, lines);
    return lines;
}

const std::string& FuzzDir() {
    static const std::string* dir = MakeDir();
    return *dir;
}

std::string WriteFuzzFile(const std::string& name, const std::string& data) {
    const std::string path = FuzzDir() + name;
    if (ReplaceFileContent(path, data, false) != 0) Fail("cannot write the input file");
    return path;
}

void ResetConfig() {
    Glob = TGlob{};
    // Must follow the assignment above, which replaces the whole record.
    Glob.ProgDir = FuzzDir();
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0;
    InitStartValues();
    InitGlobalCfg();
    InitParam();
    // Cleared again because the initialisers ran after the first clearing.
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0;
}

void InstallFakeClock() {
    static FakeClock clock;
    SetClockSource(&clock);
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

void FailDiff(const char* what, const std::string& first, const std::string& second) {
    size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    // Searching from before the difference keeps a differing line break with the line it ends. For
    // "ab\ncd" and "ab\ncx", at is 4, the break is at 2, and "cd" and "cx" are printed.
    const size_t from = first.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t start = from == std::string::npos ? 0 : from + 1;
    auto lineOf = [start](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
    std::fprintf(stderr, "first:  %s\nsecond: %s\n", lineOf(first).c_str(), lineOf(second).c_str());
    Fail(what);
}

}  // namespace tolvex::fuzz

// libFuzzer's start (SeedReplay's main calls it too): the core's own links,
// as the program makes them before anything runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tolvex::InstallCoreLinks();
    return 0;
}
