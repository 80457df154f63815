#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// What the units told of themselves while the program runs: the
// identities and versions of the other two interpolators ("00000000" and
// empty while none answered; the main unit's are settings, Glob's
// ControllerId and ControllerVer) and the measurements a plugged-in probe
// counted. No file keeps them.
struct TUnitReports {
    std::string Ip2Id = "00000000";
    std::string Ip2Ver;
    std::string Ip3Id = "00000000";
    std::string Ip3Ver;
    int32_t ProbeMeaCount = 0;
};

extern TUnitReports UnitReports;

}  // namespace tolvex
