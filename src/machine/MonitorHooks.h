#pragma once
#include <functional>

#include "base/AxisTypes.h"

namespace tolvex {

// What the position reads need of the speed monitor and of the position
// monitor with external scales. The monitors plug in their work with
// InstallMonitorHooks; until then a sample does nothing and a scale read fails.

extern bool VmonActive;       // the speed monitor is running
extern bool PmonActive;       // the position monitor is running
extern AxisPos4 ScalePosMm;   // the last external-scale reading

struct MonitorHooks {
    std::function<void()> vmonSample;
    std::function<bool(AxisPos4&)> readScales;
};
// Empty members fall back to the stand-ins.
void InstallMonitorHooks(MonitorHooks hooks);

// One sample of the speed monitor.
void VmonSample();
// Reads the four external scales into `pos`; true on success.
bool ReadScales(AxisPos4& pos);

}  // namespace tolvex
