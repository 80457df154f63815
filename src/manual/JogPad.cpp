#include "manual/JogPad.h"

#include "base/Log.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/JogTravel.h"
#include "machine/sequences/MotionSequences.h"

namespace tolvex {

long double JogPadSelectStep(int button) {
    struct StepRow {
        long double step;
        const char* line;
    };
    static constexpr StepRow kRows[6] = {{0, "Usr:Step pulse"}, {0.01L, "Usr:Step 0,01"}, {0.1L, "Usr:Step 0.1"},
                                         {1, "Usr:Step 1"},     {10, "Usr:Step 10"},     {kWholeTravel, "Usr:Step cont"}};
    const bool own = button < 0 || button > 5;
    Log.AddSysLog(own ? "Sys:Step 1" : kRows[button].line);
    // Choosing a step stops a running move; the next move clears the request.
    HaltRequest = true;
    return own ? 1 : kRows[button].step;
}

int JogKeyDirection(int key, bool shift) {
    switch (key) {
        case JogKeyRight: return 0;
        case JogKeyLeft: return 1;
        case JogKeyArrowUp: return 2;
        case JogKeyArrowDown: return 3;
        case JogKeyPageUp: return 4;
        case JogKeyPageDown: return 5;
        case JogKeyPeriod: return shift ? 6 : -1;
        case JogKeyComma: return shift ? 7 : -1;
        default: return -1;
    }
}

int JogKeyStepButton(int key) { return key >= JogKeyF1 && key <= JogKeyF5 ? key - JogKeyF1 + 1 : -1; }

int JogKeyAxis(int key) {
    switch (key) {
        case JogKeyX: return 0;
        case JogKeyY: return 1;
        case JogKeyZ: return 2;
        case JogKeyA: return 3;
        default: return -1;
    }
}

void JogSpaceHalt(bool stopped) {
    if (!MoveRunning) return;
    HaltRequest = true;
    if (stopped) MoveStopped = true;
    Log.AddSysLog("Sys:Flag HALT");
}

}  // namespace tolvex
