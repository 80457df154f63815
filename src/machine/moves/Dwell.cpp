#include "machine/moves/Dwell.h"

#include <cmath>

#include "base/DelphiDate.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/ComResult.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/InputWords.h"
#include "machine/InterruptCause.h"
#include "machine/MachineFlags.h"
#include "machine/BusyResend.h"
#include "platform/Clock.h"
#include "stats/StateTags.h"

namespace tolvex {

double CoolantOnTime = 0;
double AirblowOnTime = 0;

namespace {

// Any enabled input at its active level.
bool EnabledInputActive(uint16_t inputs) {
    const uint16_t enable = Glob.IntrEnableMaskIp1;
    const uint16_t level = Glob.InputLevelMaskIp1;
    return (enable & static_cast<uint16_t>(~(inputs ^ level))) != 0;
}

// Trailing zeros of the three-decimal seconds dropped ("1.500" → "1.5", "2.000" → "2").
std::string Seconds(int32_t ms) {
    std::string text = FormatFixed3(ms / 1000.0L);
    text.erase(0, text.find_first_not_of(' '));
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// A read that a halt request or a pending interrupt ended while the unit
// answered busy: the stop the dwell watches for, not a failed read.
bool readEndedBusy = false;

// The unit's busy answer took nothing: the input is asked again, the
// window alive, until the operator halts, an interrupt comes or the bound
// is over (a failure, named as one the unit kept busy).
uint8_t ReadUntilTaken(const std::string& command) {
    const uint8_t r = SendUntilTaken(SendCommand, command, {nullptr, true, true, true});
    if (r == ComBusy && !Halted) readEndedBusy = true;
    return r;
}

}  // namespace

bool Dwell(int32_t ms, bool interruptible) {
    if (ms == 0) return true;
    DwellRunning = true;
    Log.AddSysLog("Sys:Dwell (" + Seconds(ms) + " S)", 0);
    SetStateDwell(ms / 1000.0L);
    const uint64_t start = GetTickCount64ms();
    uint64_t lastTag = start;
    bool interrupted = false;
    bool failed = false;
    for (;;) {
        if (interruptible && !interrupted) {
            Halted = false;
            readEndedBusy = false;
            const uint16_t inputs = ReadInputsIp1(ReadUntilTaken);
            if (readEndedBusy) Halted = false;
            // A failed read is no input word: its 0 would look like every
            // active-low input at its level. Nor can the dwell watch its
            // inputs any more: it ends on the first, Halted left for the
            // caller, which stops there with the link's cause; reading on
            // would only fail (and be told) once per pass.
            failed = Halted;
            interrupted = readEndedBusy || (!failed && EnabledInputActive(inputs)) || HaltRequest;
        }
        const uint64_t now = GetTickCount64ms();
        if (now - lastTag >= 100) {
            lastTag = now;
            const long double left = (static_cast<long double>(ms) - static_cast<long double>(now - start)) / 1000;
            SetStateDwell(left > 0 ? left : 0);
        }
        ProcessMessages();
        if (now - start > static_cast<uint64_t>(ms < 0 ? 0 : ms) || interrupted || failed) break;
        // A short sleep keeps the wait from spinning on the processor.
        SleepMs(1);
    }
    const bool full = !HaltRequest && !interrupted && !failed;
    // A dwell the link ended was not interrupted: nothing of it is left for
    // an interrupt's cause.
    if (full || (failed && !interrupted)) DwellRunning = false;
    ClearStateDwell();
    if (!full && !failed) Log.AddSysLog("Usr:Dwell interupt", 0);
    return full;
}

namespace {

void WaitStartDelay(uint8_t type, long double delay, double onTime) {
    if (type == 0) return;
    const int64_t seconds = DelayLeftSeconds(static_cast<int64_t>(std::nearbyint(delay)), onTime);
    if (seconds > 0 && onTime != 0) Dwell(static_cast<int32_t>(seconds * 1000), true);
}

}  // namespace

int64_t DelayLeftSeconds(int64_t seconds, double since) {
    if (seconds <= 0 || since == 0) return seconds;
    // Stamps are kept as doubles: now, rounded the same way, is never before
    // a stamp taken earlier.
    double elapsed = static_cast<double>(NowStamp()) - since;
    if (elapsed < 0) elapsed = 0;
    elapsed -= std::floor(elapsed);
    return seconds - TruncFloat(elapsed * 86400);
}

void WaitCoolantDelay() { WaitStartDelay(Glob.Coolant[0].StartDwellType, Glob.Coolant[0].StartDwell, CoolantOnTime); }

void WaitAirblowDelay() { WaitStartDelay(Glob.Airblow[0].StartDwellType, Glob.Airblow[0].StartDwell, AirblowOnTime); }

}  // namespace tolvex
