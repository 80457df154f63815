#pragma once
#include <string>

namespace tolvex {

// The feed and spindle sliders of a manual panel with their keypads: the
// feed slider (1..10000) sets the panel's feed as that share of the rapid
// feed, the spindle slider (0..10000) the manual spindle speed between the
// spindle's lowest and highest; a running spindle follows the speed, and a
// speed of 0 switches it off through the panel's switch.
struct TPanelSliders {
    int* feedSlider;
    long double* feed;            // mm/s
    int* spindleSlider;
    void (*show)();               // the panel's feed and spindle displays
    void (*spindleSwitch)();      // the panel's spindle switch
};

void PanelFeedSlider(const TPanelSliders& s, int position);
void PanelSpindleSlider(const TPanelSliders& s, int position);
// The keypads ("POSUV" in the shown unit, "OTÁČKY" in rev/min).
void PanelFeedKeypad(const TPanelSliders& s);
void PanelSpindleKeypad(const TPanelSliders& s);
// Shift+arrows: a slider by its configured step (ZmenaPosuvu, ZmenaOtacek).
void PanelFeedStep(const TPanelSliders& s, int sign);
void PanelSpindleStep(const TPanelSliders& s, int sign);
// A slider put to `position` from outside (its change runs when it moves).
void SetPanelFeedSlider(const TPanelSliders& s, int position);
void SetPanelSpindleSlider(const TPanelSliders& s, int position);

}  // namespace tolvex
