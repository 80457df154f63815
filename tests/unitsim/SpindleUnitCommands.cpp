#include "unitsim/SpindleUnitCommands.h"

#include <charconv>

#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The top speed value of a unit type; 0 for a type without a speed output.
int64_t TopValue(const std::string& type) {
    for (const char* p : {"PWM 10 bitu", "IP12", "IP15", "IP16", "PLC-IPOL", "IP21", "IP23", "IP31", "IP33", "IP52",
                          "IP161", "IP171", "IP181", "IP191"})
        if (StartsWith(type, p)) return 1000;
    if (StartsWith(type, "D/A PWM") || StartsWith(type, "D/A Vret18")) return 20000;
    return 0;
}

}  // namespace

void AddSpindleUnitCommands(Unit& unit, const std::string& type) {
    unit.version = type;
    const int64_t top = TopValue(type);
    if (top == 0) return;
    unit.On("V", [top](Unit& u, const std::string& args) {
        int64_t n = 0;
        auto [end, ec] = std::from_chars(args.data(), args.data() + args.size(), n);
        if (args.empty() || ec != std::errc() || end != args.data() + args.size()) return Reply::Error(4);
        if (n < 0 || n > top) return Reply::Error(5);
        u.setup.speedValue = n;
        u.setup.speedValues.push_back(n);
        return Reply::Ok();
    });
}

UnitSetupState SetupOf(UnitSim& sim, char address) {
    UnitSetupState state;
    sim.Edit([&](UnitSim& s) {
        if (Unit* u = s.FindUnit(address)) state = u->setup;
    });
    return state;
}

}  // namespace tolvex::sim
