/*
 * Computes how long the spindle needs to run up or down, waits out what is left of that time, and
 * steps the speed override. The deferred waits subtract the time already passed since
 * SpindleOnTime or SpindleOffTime, so a move that comes late enough does not wait at all. Run-up
 * times use the speed now commanded, run-down times the speed before the change. An override step
 * stores the new factor and then runs the spindle control again through the seam.
 */
#include "machine/io/SpindleWaits.h"

#include "base/AppState.h"
#include "base/Numbers.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "machine/moves/Dwell.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/Overrides.h"
#include "machine/io/SpindleControl.h"
#include "machine/SpindleSeam.h"
#include "machine/io/MachineModes.h"

namespace tolvex {
namespace {

const TRVreteno& MainSpindle() { return Glob.RVreteno[0]; }

// Whole seconds of a dwell, scaled by the speed when adaptive.
int64_t DwellSeconds(int32_t dwell, bool adapt, int32_t speed) {
    const int32_t top = MainSpindle().MaxOtacky;
    if (!adapt) return dwell;
    if (top <= 0) return 0;
    // A 10 s dwell at 6000 of 24000 rpm is 2.5 s, which half-even rounding makes 2 s; ScaledMs
    // keeps the full 2500 ms for the same values.
    return RoundHalfEven(static_cast<long double>(speed) / top * dwell);
}

int32_t ScaledMs(int32_t dwell, bool adapt, int32_t speed) {
    const int32_t top = MainSpindle().MaxOtacky;
    if (!adapt) return dwell * 1000;
    if (top <= 0) return 0;
    return static_cast<int32_t>(TruncFloat(static_cast<long double>(dwell) * speed / top * 1000));
}

bool AnalogSpindleOverride() {
    return SpindleInUse && SpindleOverrideInput.Use && SpindleOverrideInput.Unit != 99;
}

void ApplyOverride(long double factor) {
    // The factor is stored first because the control computes the speed from SpindleOverride;
    // repeating the present state then changes only the speed.
    SpindleOverride = factor;
    SpindleControl(SpindleState, MainSpindle().SpindleStartDwellAdapt);
}

}  // namespace

int32_t SpindleRunUpTimeMs() {
    const TRVreteno& v = MainSpindle();
    int32_t ms = ScaledMs(v.SpindleStartDwell, v.SpindleStartDwellAdapt != 0, SpindleSpeed);
    if (ms == 0) ms = static_cast<int32_t>(TruncFloat(NcSpindleDwell * 1000));
    // Tests the configured dwell itself, so an adaptive dwell that merely scaled down to 0 does
    // not bring in the default.
    if (ms == 0 && v.SpindleStartDwell == 0 && IntrDepth != 0)
        ms = static_cast<int32_t>(TruncFloat(Glob.DefaultProdlevaVretene * 1000));
    return ms;
}

int32_t SpindleRunDownTimeMs() {
    const TRVreteno& v = MainSpindle();
    return ScaledMs(v.SpindleStopDwell, v.SpindleStopDwellAdapt != 0, PrevSpindleSpeed);
}

bool WaitSpindleRunUp() {
    const TRVreteno& v = MainSpindle();
    if (v.SpindleStartDwellType == 0) return true;
    const int64_t seconds =
        DelayLeftSeconds(DwellSeconds(v.SpindleStartDwell, v.SpindleStartDwellAdapt != 0, SpindleSpeed), SpindleOnTime);
    // SpindleOnTime is 0 after a stop, so a spindle that is not running is never waited for.
    if (seconds > 0 && SpindleOnTime > 0) return Dwell(static_cast<int32_t>(seconds * 1000), true);
    return true;
}

bool WaitSpindleRunDown() {
    const TRVreteno& v = MainSpindle();
    if (v.SpindleStopDwellType == 0) return true;
    const int64_t seconds = DelayLeftSeconds(
        DwellSeconds(v.SpindleStopDwell, v.SpindleStopDwellAdapt != 0, PrevSpindleSpeed), SpindleOffTime);
    if (seconds <= 0) return true;
    // An information window without buttons, its words large and bold in
    // the window itself: a caption alone leaves an empty box on the screen.
    MessageWindowSetup box;
    box.caption = MsgCaption(MkInfo);
    box.memo = {Msg(97)};
    box.okVisible = false;
    box.fontHeight = 20;
    box.bold = true;
    OpenMessageWindow(box);
    SetMachineWait();
    const bool full = Dwell(static_cast<int32_t>(seconds * 1000), false);
    // Reached whether the dwell ran out or was interrupted, so the window, which has no button of
    // its own, does not stay open.
    CloseMessageWindow();
    return full;
}

void SpindleOverrideStepUp() {
    if (AnalogSpindleOverride()) return;
    const long double f = SpindleOverride + Glob.ZmenaOtacek / 100;
    // The new factor is tested before anything changes: 1.2 × 18000 is 21600 rpm, which a top
    // speed of 20000 refuses, leaving the old override in force.
    if (f > 10 || RoundHalfEven(f * ProgSpindleSpeed) > MainSpindle().MaxOtacky) return;
    ApplyOverride(f);
}

void SpindleOverrideStepDown() {
    if (AnalogSpindleOverride()) return;
    const long double f = SpindleOverride - Glob.ZmenaOtacek / 100;
    if (f < 0.1L || RoundHalfEven(f * ProgSpindleSpeed) < MainSpindle().MinOtacky) return;
    ApplyOverride(f);
}

}  // namespace tolvex
