// Any FC16 program must load or stop with the reader's error: no crash, no
// hang (control flow runs within the line budget and the call-stack limit),
// no unbounded memory, and a stopped load leaves no program. Input: one byte
// of settings (first-move check, automatic tool change, vector filter), then
// the program's lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/readers/Fc16Reader.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcLines.h"
#include "job/program/NcProgram.h"
#include "platform/WallClock.h"

namespace {

tolvex::LocalDateTime FixedNow() { return {2024, 3, 5, 7, 5, 9, 45}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tolvex;
    if (size == 0) return 0;
    SetLocalNowSource(&FixedNow);
    const uint8_t flags = data[0];
    GcodeCfg = RGcodeCfg{};
    GcodeCfg.KontrolaPoVymene = (flags & 1) != 0;
    Glob.RVymenaNastroje.AutomatickaVymena = (flags & 2) != 0;
    Glob.InputFiltr = (flags & 4) != 0 ? 0.05L : 0;
    Glob.StepsPerMmIp1[3] = 100;

    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> source;
    for (size_t b = 0; b <= input.size();) {
        size_t e = input.find('\n', b);
        if (e == std::string::npos) e = input.size();
        if (e > b) source.emplace_back(ShortStringPrefix(std::string_view(input).substr(b, e - b)));
        b = e + 1;
    }
    NcLineList.Clear();
    // Small limits keep every input quick; the limits' own code runs the same.
    const Fc16Limits limits{20000, 20000, 10000};
    const GcodeLoadResult result = TranslateFc16(source, limits);
    if (!result.Loaded && !NcLineList.Empty()) __builtin_trap();
    NcLineList.Clear();
    FreeJobLists();
    return 0;
}
