#include "unitsim/UnitSim.h"

namespace tolvex::sim {

// Each command is one entry: its key and what it answers.
void AddBasicCommands(Unit& unit) {
    unit.On("?", [](Unit& u, const std::string&) { return Reply::Ok(u.version); });
    unit.On("Q", [](Unit& u, const std::string&) { return Reply::Ok(u.id); });
    // "%+" and "%-" switch checksum mode; anything after the sign is ignored,
    // so a unit with checksums off also takes the checksummed form.
    unit.On("%", [](Unit& u, const std::string& args) {
        if (args.empty() || (args[0] != '+' && args[0] != '-')) return Reply::Error(4);
        u.checksum = args[0] == '+';
        return Reply::Ok();
    });
}

}  // namespace tolvex::sim
