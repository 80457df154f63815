#include "unitsim/EepromValueCommands.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "unitsim/HwCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

bool ParseAddress(const std::string& text, unsigned& address) {
    if (text.size() != 2) return false;
    char* end = nullptr;
    address = static_cast<unsigned>(std::strtoul(text.c_str(), &end, 16));
    return end == text.c_str() + 2 && std::isxdigit(static_cast<unsigned char>(text[0]));
}

uint32_t Load(const HwMemory& m, unsigned address) {
    uint32_t v = 0;
    for (unsigned i = 0; i < 4; ++i) v |= uint32_t{m.eeprom[(address + i) & 0xFF]} << (8 * i);
    return v;
}

void Store(HwMemory& m, unsigned address, uint32_t v) {
    for (unsigned i = 0; i < 4; ++i) m.eeprom[(address + i) & 0xFF] = static_cast<uint8_t>(v >> (8 * i));
}

// "aa,value": the address and the value's text.
bool Split(const std::string& args, unsigned& address, std::string& value) {
    const size_t comma = args.find(',');
    if (comma == std::string::npos || !ParseAddress(args.substr(0, comma), address)) return false;
    value = args.substr(comma + 1);
    return !value.empty();
}

}  // namespace

void AddEepromValueCommands(Unit& unit, std::shared_ptr<HwMemory> memory) {
    unit.On("EFR", [memory](Unit&, const std::string& args) {
        unsigned a = 0;
        if (!ParseAddress(args, a)) return Reply::Error(5);
        const uint32_t bits = Load(*memory, a);
        float f = 0;
        std::memcpy(&f, &bits, 4);
        char text[64];
        std::snprintf(text, sizeof text, "%.6f", static_cast<double>(f));
        return Reply::Ok(text);
    });
    unit.On("EFW", [memory](Unit&, const std::string& args) {
        unsigned a = 0;
        std::string value;
        if (!Split(args, a, value)) return Reply::Error(5);
        char* end = nullptr;
        const float f = std::strtof(value.c_str(), &end);
        if (end != value.c_str() + value.size()) return Reply::Error(5);
        uint32_t bits = 0;
        std::memcpy(&bits, &f, 4);
        Store(*memory, a, bits);
        return Reply::Ok();
    });
    unit.On("EUR", [memory](Unit&, const std::string& args) {
        unsigned a = 0;
        if (!ParseAddress(args, a)) return Reply::Error(5);
        return Reply::Ok(std::to_string(Load(*memory, a)));
    });
    unit.On("EUW", [memory](Unit&, const std::string& args) {
        unsigned a = 0;
        std::string value;
        if (!Split(args, a, value) || value[0] == '-') return Reply::Error(5);
        char* end = nullptr;
        const unsigned long long v = std::strtoull(value.c_str(), &end, 10);
        if (end != value.c_str() + value.size() || v > UINT32_MAX) return Reply::Error(5);
        Store(*memory, a, static_cast<uint32_t>(v));
        return Reply::Ok();
    });
    unit.On("J", [](Unit& u, const std::string& args) {
        if (!args.empty()) return Reply::Error(5);
        // The answer goes out before the unit comes up again.
        u.checksum = false;
        u.ip.counts = {};
        u.ip.motion.clear();
        u.ip.sw.fill(-1);
        return Reply::Ok();
    });
}

}  // namespace tolvex::sim
