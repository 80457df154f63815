/*
 * Parses the units' set-up commands and keeps accepted values in u.setup. Handlers read into
 * locals and store only after the checks have passed, so a refused command leaves the former
 * setting. Error 4 stands for malformed text and 5 for a value out of range, though the digital
 * unit's "SW" also answers 5 when its hex byte cannot be read.
 */
#include "unitsim/IoSetupCommands.h"

#include <array>
#include <cstdint>
#include <string>

#include "unitsim/SimText.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// "k,value" with k a comparator 0..3; false when malformed.
bool ComparatorArgs(const std::string& args, size_t& k, std::string& value) {
    // At least three characters make the indexing valid and leave one or more for the value:
    // "2,750" gives k = 2 and "750".
    if (args.size() < 3 || args[0] < '0' || args[0] > '3' || args[1] != ',') return false;
    k = static_cast<size_t>(args[0] - '0');
    value = args.substr(2);
    return true;
}

// The member pointer selects the high or low threshold array, so both commands share their checks:
// "1,1000" is stored and "1,1001" answers 5.
Command Threshold(std::array<int64_t, 4> UnitSetupState::*field) {
    return [field](Unit& u, const std::string& args) {
        size_t k = 0;
        std::string text;
        int64_t v = 0;
        if (!ComparatorArgs(args, k, text) || !Whole(text, v)) return Reply::Error(4);
        if (v < 0 || v > 1000) return Reply::Error(5);
        (u.setup.*field)[k] = v;
        return Reply::Ok();
    };
}

}  // namespace

void AddAioSetupCommands(Unit& unit) {
    unit.On("TH", Threshold(&UnitSetupState::aioTh));
    unit.On("TL", Threshold(&UnitSetupState::aioTl));
    unit.On("TC", [](Unit& u, const std::string& args) {
        size_t k = 0;
        std::string text;
        unsigned v = 0;
        if (!ComparatorArgs(args, k, text) || !ReadHexByte(text, v)) return Reply::Error(4);
        // Any upper bit refuses the byte: 0F passes, 10 does not.
        if (v & 0xF0) return Reply::Error(5);
        u.setup.aioTc[k] = static_cast<int>(v);
        return Reply::Ok();
    });
}

void AddVelocityLimitCommand(Unit& unit) {
    unit.On("VL", [](Unit& u, const std::string& args) {
        std::array<int64_t, 4> v{};
        size_t from = 0;
        for (size_t i = 0; i < 4; ++i) {
            // The first three fields end at a comma and the fourth takes the rest of the text; a
            // missing comma gives npos and answers 4.
            const size_t comma = i < 3 ? args.find(',', from) : args.size();
            if (comma == std::string::npos || !Whole(args.substr(from, comma - from), v[i])) return Reply::Error(4);
            if (v[i] < 0) return Reply::Error(5);
            from = comma + 1;
        }
        // Stored as a whole, so "100,200,-1,50" changes none of the four limits.
        u.setup.velocityLimits = v;
        return Reply::Ok();
    });
}

void AddDioSetupCommands(Unit& unit) {
    unit.On("SW", [](Unit& u, const std::string& args) {
        unsigned value = 0;
        // Two characters are enough here: for "3," substr(2) is empty but still valid, and judging
        // it is left to ReadHexByte.
        if (args.size() < 2 || args[0] < '0' || args[0] > '7' || args[1] != ',') return Reply::Error(4);
        if (!ReadHexByte(args.substr(2), value)) return Reply::Error(5);
        u.setup.dioSw[static_cast<size_t>(args[0] - '0')] = static_cast<int>(value);
        return Reply::Ok();
    });
}

}  // namespace tolvex::sim
