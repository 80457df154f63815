#pragma once
#include <functional>

#include "comm/units/HwList.h"
#include "config/AnalogOverrideUnit.h"

namespace tolvex {

// The reports of units and accessories that came or went while the program
// runs: each sets the message box's hardware picture, logs a line, shows its
// message (connected: a confirmation, gone: an error, always OK only) and
// takes the unit into or out of the configuration record. A slot of 0 means
// the unit has no slot: it is logged and shown, nothing else changes.

// What the reports need of areas that set units up and lay out the main
// panel; without them nothing is done there.
struct THwReportHooks {
    std::function<void()> initAio;        // set the analog units up again
    std::function<void()> initMainPanel;  // rebuild the main panel
};
void InstallHwReportHooks(THwReportHooks hooks);

void ShowOverrideUnitConnected(bool connected, int slot, OverrideUnitModel model, const RDetectHWItem& item);
// slot 2 or 3; model 21 .. 191 names the picture.
void ShowIpConnected(bool connected, int slot, int model, const RDetectHWItem& item);
void ShowDioConnected(bool connected, int slot, const RDetectHWItem& item);
void ShowAioConnected(bool connected, int slot, const RDetectHWItem& item);
// The sensors and the probe read what they report of themselves from the
// main unit's registers when they connect.
void ShowToolSensor1Connected(bool connected, const RDetectHWItem& item);
void ShowToolSensor2Connected(bool connected, const RDetectHWItem& item);
void ShowProbeConnected(bool connected, const RDetectHWItem& item);
void ShowStartStopConnected(bool connected);

}  // namespace tolvex
