#include "unitsim/IoSetupCommands.h"

#include <charconv>
#include <string>

#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

bool HexByte(const std::string& text, int& value) {
    if (text.size() != 2) return false;
    auto r = std::from_chars(text.data(), text.data() + 2, value, 16);
    return r.ec == std::errc() && r.ptr == text.data() + 2;
}

}  // namespace

void AddDioSetupCommands(Unit& unit) {
    unit.On("SW", [](Unit& u, const std::string& args) {
        int value = 0;
        if (args.size() < 2 || args[0] < '0' || args[0] > '7' || args[1] != ',') return Reply::Error(4);
        if (!HexByte(args.substr(2), value)) return Reply::Error(5);
        u.setup.dioSw[static_cast<size_t>(args[0] - '0')] = value;
        return Reply::Ok();
    });
}

}  // namespace tolvex::sim
