/*
 * Forwards speed samples and scale reads to the installed callbacks, with a fixed fallback for an
 * empty one.
 */
#include "machine/MonitorHooks.h"

#include <utility>

namespace tolvex {

bool VmonActive = false;
bool PmonActive = false;
AxisPos4 ScalePosMm;

namespace {
MonitorHooks& Hooks() {
    // Built at first use, so it is ready even for another file's static initialiser.
    static MonitorHooks hooks;
    return hooks;
}
}  // namespace

void InstallMonitorHooks(MonitorHooks hooks) { Hooks() = std::move(hooks); }

void VmonSample() {
    if (Hooks().vmonSample) Hooks().vmonSample();
}

bool ReadScales(AxisPos4& pos) { return Hooks().readScales ? Hooks().readScales(pos) : false; }

}  // namespace tolvex
