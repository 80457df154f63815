#include "unitsim/OutputCommands.h"

#include <charconv>
#include <string>

#include "unitsim/UnitSim.h"

namespace tolvex::sim {

void AddOutputByteCommand(Unit& unit) {
    unit.On("O0,", [](Unit& u, const std::string& args) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(args.data(), args.data() + args.size(), value, 16);
        if (args.size() != 2 || ec != std::errc() || end != args.data() + args.size()) return Reply::Error(5);
        u.io.outputs = static_cast<uint8_t>(value);
        return Reply::Ok();
    });
}

}  // namespace tolvex::sim
