#include "machine/io/LubricationCycle.h"

#include <string>

#include "base/Operator.h"
#include "config/records/OutputSettings.h"
#include "machine/io/DioSetup.h"
#include "machine/io/MachineModes.h"

namespace tolvex {
namespace {

// A whole number of seconds as the timer's milliseconds; a timer with no
// positive interval would tick without pause, so it stays stopped.
std::string Interval(int32_t seconds) { return seconds > 0 ? std::to_string(int64_t{seconds} * 1000) : "0"; }

bool ModeLubricates() {
    const TOutputSettings& s = OutputSettings;
    // Without a duration the end timer could never switch it off again.
    if (s.LubricationDuration <= 0) return false;
    switch (MachineMode) {
        case TMachineMode::Ready: return s.LubricationOnIdle != 0;
        case TMachineMode::Wait: return s.LubricationOnWait != 0;
        case TMachineMode::Busy: return s.LubricationOnRun != 0;
        default: return false;
    }
}

}  // namespace

void SetUpLubricationTimers() {
    Op().Show(Display::LubricationTimer, LubeWired ? Interval(OutputSettings.LubricationInterval) : "0");
    if (LubeWired) return;
    // A cycle under way when the wiring went must not leave the flag on.
    Op().Show(Display::LubricationEndTimer, "0");
    if (LubricationActive) LubricationOff();
}

void DioLubMainTimerTimer() {
    // A pulse under way keeps the end its start set: re-arming the end timer
    // at every tick would never let it come when the duration is not shorter
    // than the interval.
    if (LubricationActive || !ModeLubricates()) return;
    LubricationOn();
    Op().Show(Display::LubricationEndTimer, Interval(OutputSettings.LubricationDuration));
}

void DIoLubTimerTimer() {
    LubricationOff();
    // An off the unit refused, or whose answer was lost, leaves the flag
    // set: the end timer keeps ticking and sends it again until the unit
    // takes it. Stopped here, nothing would: the main tick waits for the
    // flag, so the pump would run on, or never start again.
    if (LubricationActive) return;
    Op().Show(Display::LubricationEndTimer, "0");
}

}  // namespace tolvex
