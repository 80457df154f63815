#include "machine/SpindleSeam.h"

#include "app/AppState.h"
#include "config/Glob.h"

namespace tolvex {

long double ProgSpindleSpeed = 0;
bool SpindleInUse = false;
uint8_t SpindleState = 0;

// Until the spindle control exists the steps only change the factor.
void SpindleOverrideUp() { SpindleOverride += Glob.ZmenaOtacek / 100; }
void SpindleOverrideDown() {
    if (SpindleOverride - Glob.ZmenaOtacek / 100 > 0.010001L) SpindleOverride -= Glob.ZmenaOtacek / 100;
}
bool SpindleControl(uint8_t, uint8_t) { return true; }

}  // namespace tolvex
