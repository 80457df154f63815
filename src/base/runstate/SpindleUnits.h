#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// What the frequency output of each spindle ([SPINDLE MAIN], [SPINDLE AUX1],
// [SPINDLE AUX2]) told the identification poll; no file keeps it, so it
// stays beside the spindles' settings (Glob.RVreteno) rather than in them.
struct TSpindleUnit {
    std::string SpindleUnitVersion;
    // Set when the answer begins with "IP31"; once set, it stays until the
    // next start.
    uint8_t SpindleIp31Flag = 0;
};
extern std::array<TSpindleUnit, 3> SpindleUnits;

}  // namespace tolvex
