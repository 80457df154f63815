#include "machine/moves/Overrides.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/SendCommand.h"
#include "machine/BusyResend.h"
#include "config/Glob.h"
#include "machine/InputWords.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/SpindleSeam.h"
#include "platform/Clock.h"
#include "config/records/AioUnits.h"
#include "base/runstate/Diagnostics.h"

namespace tolvex {

TOverrideInput FeedOverrideInput;
TOverrideInput SpindleOverrideInput;
TOverrideInput RapidFeedOverrideInput;
long double ProgFeedWord = 0;
long double ProgFeed = 0;
bool JobInProgress = false;
bool RapidMoveActive = false;
long double UnitFeedOverride = 1;

bool BookUnitFeedOverride(long double f, bool accepted) {
    UnitFeedOverride = accepted ? f : 0;
    return accepted;
}

bool ResetFeedOverride(bool (*send)(const std::string&)) {
    if (!BookUnitFeedOverride(1, send("XM100"))) return false;
    FeedOverride = 1;
    return true;
}

namespace {

bool AnalogFeedInUse() { return FeedOverrideInput.Use && FeedOverrideInput.Unit != 99; }

// "XM" with the override in percent; true when accepted.
bool SendFeedOverride() {
    const std::string command = std::string(1, Glob.IpAdr) + "XM" + std::to_string(RoundHalfEven(FeedOverride * 100));
    return BookUnitFeedOverride(FeedOverride, SendUntilTaken(SendCommand, command) == 0);
}

// The override the unit did not take is not the program's either: the
// feeds it computes must stay those the unit runs.
void StepDone(long double previous) {
    ProgFeed = ProgFeedWord;
    if (RapidMoveActive || SendFeedOverride()) ShowFeed();
    else FeedOverride = previous;
}

// A new reading outside the hysteresis band around the last one taken: the
// reading becomes the last index and x its table value (percent). The
// reading is clamped to the table. A read that failed is no reading (its 0
// would be the table's first entry): false, with Halted left set.
bool TakeReading(TOverrideInput& in, long double& x) {
    if (in.Unit < 1 || in.Unit > 3 || in.Input > 7) return false;
    Halted = false;
    int32_t reading = ReadAnalogInput(in.Unit, in.Input);
    if (Halted) return false;
    if (reading < 0) reading = 0;
    if (reading > LinTableSize - 1) reading = LinTableSize - 1;
    const TAioInput& aio = AioUnits[in.Unit][in.Input];
    if (reading >= in.LastIndex - aio.Hyst && reading <= in.LastIndex + aio.Hyst) return false;
    in.LastIndex = reading;
    x = aio.LinTab[reading];
    return true;
}

std::string Padded(const char* format, long double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, static_cast<double>(value));
    return buf;
}

}  // namespace

void FeedOverrideUp() {
    if (JobInProgress && AnalogFeedInUse()) return;
    const long double f = FeedOverride + Glob.ZmenaPosuvu / 100;
    if (f >= 9.999999L) return;
    long double feed = f * ProgFeedWord;
    if (ClampFeed(feed)) return;
    const long double previous = FeedOverride;
    FeedOverride = f > 9.99L ? 9.99L : f;
    StepDone(previous);
}

void FeedOverrideDown() {
    if (JobInProgress && AnalogFeedInUse()) return;
    const long double f = FeedOverride - Glob.ZmenaPosuvu / 100;
    if (f <= 0.010001L) return;
    const long double previous = FeedOverride;
    FeedOverride = f;
    StepDone(previous);
}

void ApplyAnalogOverrides() {
    long double x = 0;
    const TOverrideInput before = FeedOverrideInput;
    if (JobInProgress && AnalogFeedInUse() && TakeReading(FeedOverrideInput, x)) {
        const long double previous = FeedOverride;
        FeedOverride = x / 100;
        if (!RapidMoveActive && !SendFeedOverride()) {
            // Not taken: the next poll tries again.
            FeedOverride = previous;
            FeedOverrideInput = before;
            return;
        }
        ShowFeed();
        Op().Show(Display::RunFeedOverrideBar, std::to_string(TruncFloat(x)));
    }
    // The move loop must see a failed read, not a spindle step after it.
    if (Halted) return;
    if (SpindleInUse && SpindleOverrideInput.Use && SpindleOverrideInput.Unit != 99 &&
        TakeReading(SpindleOverrideInput, x)) {
        SpindleOverride = x / 100;
        Op().Show(Display::RunSpindleOverrideBar, std::to_string(TruncFloat(x)));
        if (RoundHalfEven((SpindleOverride - Glob.ZmenaOtacek / 100) * ProgSpindleSpeed) >= Glob.RVreteno[0].MinOtacky)
            SpindleControl(SpindleState, Glob.RVreteno[0].SpindleStartDwellAdapt);
    }
}

namespace {

void ReadIdleOverride(TOverrideInput& in, Display bar, Display label, const char* logWord) {
    if (in.Unit == 99 || AioAddress(in.Unit) == 'N') return;
    long double x = 0;
    if (TakeReading(in, x)) {
        Op().Show(bar, std::to_string(TruncFloat(x)));
        Op().Show(label, std::to_string(RoundHalfEven(x)));
        if (DebugMode) Log.AddComLog(logWord);
    }
    SleepMs(5);
}

}  // namespace

void ReadFeedOverride() { ReadIdleOverride(FeedOverrideInput, Display::IdleFeedOverrideBar, Display::IdleFeedPercent, "Fover"); }

void ReadSpindleOverride() {
    ReadIdleOverride(SpindleOverrideInput, Display::IdleSpindleOverrideBar, Display::IdleSpindlePercent, "Sover");
}

void ShowFeed() {
    if (Glob.FeedUnitmmpm) {
        Op().Show(Display::ProgramFeedUnit, "(mm/min)");
        Op().Show(Display::ProgramFeed, Padded("%7.0f", ProgFeed * 60 * FeedOverride));
    } else {
        Op().Show(Display::ProgramFeedUnit, "(mm/s)");
        Op().Show(Display::ProgramFeed, Padded("%5.2f", ProgFeed * FeedOverride));
    }
    Op().Show(Display::ProgramFeedPercent, std::to_string(RoundHalfEven(FeedOverride * 100)));
}

}  // namespace tolvex
