/*
 * Registers the output byte command: two hex digits replace the whole of io.outputs, and text
 * ReadHexByte refuses changes nothing and answers error 5.
 */
#include "unitsim/OutputCommands.h"

#include <string>

#include "unitsim/SimText.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {

void AddOutputByteCommand(Unit& unit) {
    unit.On("O0,", [](Unit& u, const std::string& args) {
        unsigned value = 0;
        if (!ReadHexByte(args, value)) return Reply::Error(5);
        u.io.outputs = static_cast<uint8_t>(value);
        return Reply::Ok();
    });
}

}  // namespace tolvex::sim
