/*
 * Links a panel's feed and spindle sliders with the values they stand for, in both directions. A
 * slider move computes the value, redraws through the panel's show callback and, for the spindle,
 * passes the speed on to the machine. Keypads and step keys go through the SetPanel functions,
 * which clamp the position and run the slider code only if it changes. Feed and slider positions
 * belong to the caller through pointers, while ManualSpindleRpm is shared by the panels.
 */
#include "manual/PanelSliders.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "machine/OutputStates.h"
#include "machine/SpindleSeam.h"
#include "manual/JogPanel.h"

namespace tolvex {
namespace {

bool SpindleOn() { return OutputStates.SpindleOn != 0; }

// The speed to a running spindle; 0 switches it off.
void ApplyRpm(const TPanelSliders& s) {
    // The return leaves ProgSpindleSpeed at its former value. With the spindle stopped, a new
    // speed is just stored.
    if (ManualSpindleRpm == 0 && SpindleOn()) {
        s.spindleSwitch();
        return;
    }
    ProgSpindleSpeed = ManualSpindleRpm;
    if (SpindleOn()) SpindleControl(SpindleCW, 0);
}

}  // namespace

void PanelFeedSlider(const TPanelSliders& s, int position) {
    *s.feedSlider = std::clamp(position, 1, 10000);
    *s.feed = Glob.DefaultRychloposuv / 10000 * *s.feedSlider;
    s.show();
}

void PanelSpindleSlider(const TPanelSliders& s, int position) {
    const long double lo = Glob.RVreteno[0].MinOtacky;
    const long double hi = Glob.RVreteno[0].MaxOtacky;
    *s.spindleSlider = std::clamp(position, 0, 10000);
    // Linear between the limits: with 6000 to 24000, position 5000 gives 15000.
    ManualSpindleRpm = static_cast<int32_t>(std::nearbyint(lo + (hi - lo) * *s.spindleSlider / 10000));
    s.show();
    ApplyRpm(s);
}

// Clamping comes before the comparison, so a step past the end of the slider counts as no move.
void SetPanelFeedSlider(const TPanelSliders& s, int position) {
    position = std::clamp(position, 1, 10000);
    if (position != *s.feedSlider) PanelFeedSlider(s, position);
}

void SetPanelSpindleSlider(const TPanelSliders& s, int position) {
    position = std::clamp(position, 0, 10000);
    if (position != *s.spindleSlider) PanelSpindleSlider(s, position);
}

void PanelFeedKeypad(const TPanelSliders& s) {
    Log.AddSysLog("Usr:SetFeed Start");
    s.show();
    std::string text, unit;
    ShowPanelFeed(*s.feed, text, unit);
    const Answer a = AskNumber("POSUV", text);
    long double v = 0;
    // A cancelled, unreadable or infinite entry leaves the feed as it was. An entry per minute is
    // divided by 60 and then capped at the rapid feed: 1500 becomes 25 mm/s.
    if (a.result == MrOk && ParseNumber(Trim(a.text), v, 1, true) == 1 && std::isfinite(v)) {
        *s.feed = std::min(Glob.FeedUnitmmpm ? v / 60 : v, Glob.DefaultRychloposuv);
        if (Glob.DefaultRychloposuv > 0)
            SetPanelFeedSlider(s, static_cast<int>(TruncFloat(*s.feed / Glob.DefaultRychloposuv * 10000)));
        s.show();
        ShowPanelFeed(*s.feed, text, unit);
        Log.AddSysLog("Sys:SetFeed=" + text);
    }
    Log.AddSysLog("Usr:SetFeed End");
}

void PanelSpindleKeypad(const TPanelSliders& s) {
    Log.AddSysLog("Usr:SetSpindle RPM Start");
    const Answer a = AskNumber("OTÁČKY", std::to_string(ManualSpindleRpm));
    long double v = 0;
    if (a.result == MrOk && ParseNumber(Trim(a.text), v, 1, true) == 1 && std::isfinite(v)) {
        const long double lo = Glob.RVreteno[0].MinOtacky;
        const long double hi = Glob.RVreteno[0].MaxOtacky;
        const int32_t rpm = static_cast<int32_t>(std::min<long double>(std::nearbyint(v), hi));
        if (hi > lo) SetPanelSpindleSlider(s, static_cast<int>(TruncFloat((rpm - lo) / (hi - lo) * 10000)));
        // Put back after the slider move, which has rounded the speed to its own grid: with 6000
        // to 24000, 10001 typed gives position 2222 and so 10000. This line restores 10001, and
        // ApplyRpm then sends it.
        ManualSpindleRpm = rpm;
        s.show();
        ApplyRpm(s);
        Log.AddSysLog("Sys:SetRpm" + std::to_string(rpm));
    }
    s.show();
    Log.AddSysLog("Usr:SetSpindle RPM End");
}

// The configured step is in slider positions and rounded to a whole one, so a step below 0.5 moves
// nothing.
void PanelFeedStep(const TPanelSliders& s, int sign) {
    SetPanelFeedSlider(s, *s.feedSlider + sign * static_cast<int>(std::nearbyint(Glob.ZmenaPosuvu)));
}

void PanelSpindleStep(const TPanelSliders& s, int sign) {
    SetPanelSpindleSlider(s, *s.spindleSlider + sign * static_cast<int>(std::nearbyint(Glob.ZmenaOtacek)));
}

}  // namespace tolvex
