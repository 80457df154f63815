#include "machine/moves/StopButton.h"

#include <cstdint>

#include "base/Log.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "machine/InputWords.h"
#include "machine/MachineFlags.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

// A button held longer than this is taken as stuck or wired wrong: the wait
// must end, and it ends with the machine halted.
constexpr uint64_t kReleaseBoundMs = 30000;
constexpr int kReleasePollMs = 5;

bool InputHigh() { return ((ReadUnitInputs(Glob.InStopAdr) >> (Glob.InStopNum & 15)) & 1u) != 0; }

}  // namespace

bool StopButtonPressed() {
    if (!Glob.InputStop) return false;
    if (InputHigh()) return false;
    const uint64_t start = GetTickCount64ms();
    while (!Halted) {
        ProcessMessages();
        if (InputHigh()) break;
        if (GetTickCount64ms() - start > kReleaseBoundMs) {
            Log.AddSysLog("Err:Stop button not released", 0);
            Halted = true;
            break;
        }
        SleepMs(kReleasePollMs);
    }
    return true;
}

}  // namespace tolvex
