/*
 * Takes a register write for one axis's stepper driver, checking the unit's model first and then
 * the whole line before anything is stored.
 */
#include "unitsim/DriverCommands.h"

#include <cstdint>
#include <string>

#include "unitsim/SimText.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

bool HasDrivers(const Unit& u) {
    return u.version.find("IP33") != std::string::npos || u.version.find("IP43") != std::string::npos;
}

}  // namespace

void AddDriverCommands(Unit& unit) {
    unit.On("M", [](Unit& u, const std::string& args) {
        if (!HasDrivers(u)) return Reply::Error(3);
        // axis, set, register, ",", word: "XEW6C,14FC81F1"
        if (args.size() != 14 || args[5] != ',') return Reply::Error(5);
        // The length check above makes these fixed offsets valid: "XEW6C,14FC81F1" gives axis X,
        // set EW, register 0x6C and word 0x14FC81F1.
        const char axis = args[0];
        const std::string set = args.substr(1, 2);
        unsigned reg = 0, word = 0;
        if (std::string("XYZA").find(axis) == std::string::npos || (set != "EW" && set != "IW") ||
            !ReadHexByte(args.substr(3, 2), reg) || !ReadHex(args.substr(6), 8, word))
            return Reply::Error(5);
        // Bound by reference so the write lands in the unit; the other set keeps its value.
        auto& registers = set == "EW" ? u.ip.driverStored : u.ip.driverLive;
        registers[axis][static_cast<uint8_t>(reg)] = static_cast<uint32_t>(word);
        return Reply::Ok();
    });
}

}  // namespace tolvex::sim
