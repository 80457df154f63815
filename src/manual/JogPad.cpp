/*
 * Translates keys, step buttons and direction codes into axis steps and position texts for the
 * manual panels, and keeps no state of its own. A key first becomes a direction, a step button or
 * an axis number, with -1 for no match, and the calling panel decides what to start. Stopping is
 * only a request: HaltRequest is set here and the running move ends itself.
 */
#include "manual/JogPad.h"

#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/MonitorHooks.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/JogTravel.h"
#include "machine/sequences/MotionSequences.h"
#include "manual/JogPanel.h"
#include "tools/SpindleTool.h"

namespace tolvex {

long double JogPadSelectStep(int button) {
    struct StepRow {
        long double step;
        const char* line;
    };
    static constexpr StepRow kRows[6] = {{0, "Usr:Step pulse"}, {0.01L, "Usr:Step 0,01"}, {0.1L, "Usr:Step 0.1"},
                                         {1, "Usr:Step 1"},     {10, "Usr:Step 10"},     {kWholeTravel, "Usr:Step cont"}};
    // Tested before kRows is indexed, so -1 or 6 reads nothing outside the table and gives 1 mm.
    const bool own = button < 0 || button > 5;
    Log.AddSysLog(own ? "Sys:Step 1" : kRows[button].line);
    // Choosing a step stops a running move; the next move clears the request.
    HaltRequest = true;
    return own ? 1 : kRows[button].step;
}

void JogPadStep(int dir, long double step, long double speed) {
    using StepFn = void (*)(long double, long double);
    // The order is the direction code: even is plus, odd is minus, and dir / 2 is the axis, so 5
    // gives -Z.
    static constexpr StepFn kSteps[8] = {JogStepXPlus, JogStepXMinus, JogStepYPlus, JogStepYMinus,
                                         JogStepZPlus, JogStepZMinus, JogStepAPlus, JogStepAMinus};
    if (dir >= 0 && dir < 8) kSteps[dir](step, speed);
}

void JogPadPositions(std::array<std::string, 4>& texts, bool& workColours) {
    const AxisPos4 measured = Glob.Pmon.Use ? ScalePosMm : CurPosMm;
    const AxisPos4 shown = ShowMachineCoords ? measured : PointToWork(measured, RefColumnPoint());
    for (int a = 0; a < 4; ++a) {
        long double v = AxisOf(shown, a);
        // Taken off after the conversion, so it counts in both displays: Z -20 with a correction
        // of 5 shows as -25.
        if (a == 2) v -= SpindleTool.ToolLengthCorr;
        texts[static_cast<size_t>(a)] = FormatFixed3(v);
    }
    workColours = !ShowMachineCoords;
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

// F3 gives button 3, the 1 mm step; button 0, the motor step, has no key.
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
