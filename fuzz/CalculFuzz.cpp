// Any text must evaluate to a result or an error: no crash, no hang, no
// unbounded memory. Input: variable lines, a NUL byte, then formulas, one per
// line, evaluated in turn by one calculator (so that assignments carry over).
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/Calcul.h"
#include "platform/WallClock.h"

namespace {

tolvex::LocalDateTime FixedNow() { return {2024, 3, 5, 7, 5, 9, 45}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tolvex::SetLocalNowSource(&FixedNow);
    std::string input(reinterpret_cast<const char*>(data), size);
    tolvex::TCalcul calc;
    size_t nul = input.find('\0');
    if (nul != std::string::npos) {
        calc.SetVariablesText(input.substr(0, nul));
        input.erase(0, nul + 1);
    }
    size_t start = 0;
    for (int n = 0; n < 8 && start <= input.size(); ++n) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        calc.Formula = input.substr(start, end - start);
        std::string result;
        bool ok = calc.Evaluate(result);
        // Either a result or an error text, never both missing.
        if (!ok && calc.ErrorText.empty()) __builtin_trap();
        if (ok && calc.ErrorFlag) __builtin_trap();
        start = end + 1;
    }
    return 0;
}
