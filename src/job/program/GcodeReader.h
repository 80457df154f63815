#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// What a G-code load ended with. Only a complete load leaves a program: a
// load that stopped leaves NcLineList and the job-tool list empty, so that
// nothing half read can be run or drawn as if it were the whole program.
struct GcodeLoadResult {
    bool Loaded = false;  // the whole file was read (false also for a missing file)
    uint8_t Tool = 0;     // after a stopped load: the tool of the last T word, 0 when none
    bool operator==(const GcodeLoadResult&) const = default;
};

// Reads a G-code file into NcLineList (which the caller has emptied), fills
// the job-tool list and the ignored-lines memo, smooths the corners and
// builds the preview.
[[nodiscard]] GcodeLoadResult LoadGcode(const std::string& fileName);

}  // namespace tolvex
