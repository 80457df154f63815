// Any file text must load or fail with one of the reader's faults: no crash,
// no hang, no table sized beyond the file. What loads must survive a save
// and a second load: names, parameters and flags unchanged, texts as the
// writer keeps them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plc/PlcCfgFile.h"
#include "plc/PlcText.h"

#include "FuzzSupport.h"

namespace {

bool SameFlags(const tolvex::TPlcEventProps& a, const tolvex::TPlcEventProps& b) {
    return a.Retry == b.Retry && a.Ignore == b.Ignore && a.Quit == b.Quit && a.CtrlRepeat == b.CtrlRepeat &&
           a.AlwaysRun == b.AlwaysRun;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = tolvex::fuzz::Lines(input);
    tolvex::TRPlc rec;
    int failed = 0;
    if (tolvex::ParsePlcCfg(lines, rec, failed) != tolvex::PlcCfgFault::None) {
        if (rec.EventNames.size() > lines.size()) __builtin_trap();
        return 0;
    }
    if (rec.EventNames.size() != static_cast<size_t>(rec.EventCount)) __builtin_trap();

    tolvex::TRPlc again;
    if (tolvex::ParsePlcCfg(tolvex::fuzz::Lines(tolvex::PlcCfgText(rec)), again, failed) != tolvex::PlcCfgFault::None)
        __builtin_trap();
    if (again.EventNames != rec.EventNames || again.ParamValues != rec.ParamValues ||
        again.ParamNotes != rec.ParamNotes)
        __builtin_trap();
    for (size_t i = 0; i < rec.EventBodies.size(); ++i) {
        // The writer comments out what never runs; the rest comes back as read.
        if (again.EventBodies[i] != tolvex::RunnableText(rec.EventBodies[i])) __builtin_trap();
        if (!SameFlags(again.EventProps[i], rec.EventProps[i])) __builtin_trap();
    }
    return 0;
}
