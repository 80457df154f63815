#pragma once
#include "config/Glob.h"

namespace tolvex::test {

// The position monitor's scales on COM3 (the simulator's pseudo-terminal is
// mapped there by the test's ComPorts.ini): every axis read, with the
// configuration's default tolerances and a scale of 5 µm, nothing corrected.
inline void UseScalesOnCom3(TRMonitor& m) {
    m.Port = "COM3";
    m.Baud = 19200;
    m.UseAxis = {1, 1, 1, 1};
    m.Tol = {0.01L, 0.01L, 0.01L, 0.1L};
    m.Resolution = {0.005L, 0.005L, 0.005L, 0.005L};
    m.CorrectionType = 0;
}

}  // namespace tolvex::test
