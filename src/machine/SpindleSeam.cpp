#include "machine/SpindleSeam.h"

#include <utility>

#include "base/AppState.h"
#include "config/Glob.h"

namespace tolvex {

long double ProgSpindleSpeed = 0;
bool SpindleInUse = false;
uint8_t SpindleState = SpindleOff;

SpindleService SpindleStandIns() {
    SpindleService s;
    s.overrideUp = [] { SpindleOverride += Glob.ZmenaOtacek / 100; };
    s.overrideDown = [] {
        // A step that would bring the factor to 0.010001 or less is left out whole, not cut short,
        // so the factor keeps its value and stays above zero.
        if (SpindleOverride - Glob.ZmenaOtacek / 100 > 0.010001L) SpindleOverride -= Glob.ZmenaOtacek / 100;
    };
    s.control = [](uint8_t, uint8_t) { return true; };
    return s;
}

namespace {
// Built at the first call, so it is ready even for a caller that runs during static
// initialisation.
SpindleService& Installed() {
    static SpindleService service = SpindleStandIns();
    return service;
}
}  // namespace

void InstallSpindleService(SpindleService service) {
    const SpindleService standIn = SpindleStandIns();
    if (!service.overrideUp) service.overrideUp = standIn.overrideUp;
    if (!service.overrideDown) service.overrideDown = standIn.overrideDown;
    if (!service.control) service.control = standIn.control;
    Installed() = std::move(service);
}

void SpindleOverrideUp() { Installed().overrideUp(); }
void SpindleOverrideDown() { Installed().overrideDown(); }
bool SpindleControl(uint8_t state, uint8_t adapt) { return Installed().control(state, adapt); }

}  // namespace tolvex
