/*
 * Measures the actual feed during machining, shows it on the main window and records it when
 * asked. VmonStart resets the shared state in Vmon and opens the serial port unless the port is
 * "SW". Each VmonTakeSample then updates Vmon.speed, either from the distance between position
 * reads or from the newest line of the device. VmonStop hides the label and hands the collected
 * text to SaveMonitorRecord, so samples belong between a start and a stop.
 */
#include "machine/monitors/FeedMonitor.h"

#include <cmath>
#include <cstdlib>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "cam/JobSetValues.h"
#include "comm/link/ComSlots.h"
#include "config/Glob.h"
#include "job/geometry/Geometry4.h"
#include "machine/MachineFlags.h"
#include "machine/MonitorHooks.h"
#include "machine/monitors/MonitorRecords.h"
#include "machine/moves/Overrides.h"
#include "machine/Positions.h"
#include "platform/Clock.h"

namespace tolvex {

TVmonState Vmon;

namespace {

constexpr long double kTolerance = 0.03L;  // ±3 % counts as the expected feed
constexpr uint64_t kEvaluationMs = 100;

bool Software() { return Glob.Vmon.Port == "SW"; }

// The bounds are exclusive: against a reference of 20 mm/s, 19.5 gives 0.975 and is near, 19 gives
// 0.95 and is not. A zero or negative reference matches nothing, which also keeps the division
// defined.
bool Near(long double value, long double reference) {
    if (reference <= 0) return false;
    const long double ratio = value / reference;
    return ratio > 1 - kTolerance && ratio < 1 + kTolerance;
}

void ShowSpeed(long double mmPerS) {
    // 12.5 mm/s is shown as "750" in mm/min.
    const std::string text = Glob.FeedUnitmmpm == 1 ? std::to_string(static_cast<int64_t>(std::nearbyint(mmPerS * 60)))
                                                 : Trim(FormatFixed2(mmPerS));
    Op().Show(Display::MeasuredFeed, text);
}

void SoftwareSample() {
    TVmonState& v = Vmon;
    const uint64_t now = GetTickCount64ms();
    const uint64_t dt = now - v.prevTick;
    // Two reads within one millisecond give no speed; the ring keeps what it had.
    if (dt > 0) v.samples[v.index] = Distance3D(v.prevPos, CurPosMm) / (static_cast<long double>(dt) / 1000);
    // prevPos and prevTick move on only in this block, so reads that come faster measure from the
    // same base point over a growing span.
    if (dt > kEvaluationMs) {
        const long double mean = (v.samples[0] + v.samples[1] + v.samples[2]) / 3;
        const long double expected = FeedOverrideHold ? SetValues.Rychloposuv : ProgFeed * FeedOverride;
        if (Near(mean, expected)) {
            Op().Show(Display::MeasuredFeedColour, "green");
            v.speed = expected;
        } else {
            // The colour stays red even when the loop below recognises an axis limit and shows
            // that instead of the mean.
            Op().Show(Display::MeasuredFeedColour, "red");
            v.speed = mean;
            // A rapid move runs at an axis's own limit: show that limit.
            for (long double vmax : Glob.AxisMaxSpeedIp1)
                if (Near(mean, vmax)) v.speed = vmax;
        }
        ShowSpeed(v.speed);
        v.prevPos = CurPosMm;
        v.prevTick = now;
    }
    v.index = (v.index + 1) % 3;
}

void DeviceSample() {
    std::string line;
    std::string last;
    bool any = false;
    // Bounded: a device that never pauses must not hold the position read.
    for (int n = 0; n < 256 && ReadComLine2(1, line); ++n) {
        // Each line overwrites the one before, so a backlog is drained and only the newest reading
        // counts.
        last = line;
        any = true;
    }
    if (!any) return;
    // The first character is dropped and the rest read in base 16: "x1F" gives 31, shown as
    // "310.00" while Vmon.speed keeps 31.
    const std::string digits = Trim(last.empty() ? last : last.substr(1));
    char* end = nullptr;
    const long value = digits.empty() ? 0 : std::strtol(digits.c_str(), &end, 16);
    // A line that is not a hexadecimal number tells nothing.
    if (digits.empty() || *end != '\0') return;
    const long double speed = static_cast<long double>(value);
    if (speed != Vmon.speed) Op().Show(Display::MeasuredFeed, Trim(FormatFixed2(speed * 10)));
    Vmon.speed = speed;
}

}  // namespace

void VmonStart() {
    const TRMonitor& m = Glob.Vmon;
    Log.AddSysLog("Sys:Vmon START:Port=" + m.Port + " Baud=" + std::to_string(m.Baud));
    Op().Show(Display::MeasuredFeed, "0");
    Op().Show(Display::MeasuredFeedShown, "1");
    Vmon.index = 0;
    // A zero tick makes the first interval the whole clock reading, normally far above
    // kEvaluationMs, so the first sample is evaluated at once and sets the base position.
    Vmon.prevTick = 0;
    Vmon.speed = 0;
    Vmon.prevPos = AxisPos4{};
    if (!Software()) OpenComPort2(m.Port, m.Baud, 'n', 1, 8);
    Vmon.record.clear();
    VmonActive = true;
}

void VmonTakeSample() {
    if (Software())
        SoftwareSample();
    else
        DeviceSample();
    const TRMonitor& m = Glob.Vmon;
    // A device sample without a usable line leaves the speed alone, so the record then repeats the
    // previous value.
    if (m.FileWrite && !m.FileName.empty()) Vmon.record += FloatToTrimStr(Vmon.speed) + "\r\n";
}

void VmonStop() {
    const TRMonitor& m = Glob.Vmon;
    Log.AddSysLog("Sys:Vmon STOP");
    Op().Show(Display::MeasuredFeedShown, "");
    if (!Software()) CloseComPort2();
    VmonActive = false;
    if (m.FileWrite && !m.FileName.empty()) SaveMonitorRecord("Vmon", m.FileName, Vmon.record, 5158, 365);
}

}  // namespace tolvex
