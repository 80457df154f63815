#include "unitsim/EepromValueCommands.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "unitsim/HwCommands.h"
#include "unitsim/SimText.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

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
    if (comma == std::string::npos || !ReadHexByte(args.substr(0, comma), address)) return false;
    value = args.substr(comma + 1);
    return !value.empty();
}

// A restart loses all the unit kept in its memory. The drives lose their step
// pulses at once, so the axes stand where they are (no ramp: the step
// generator is gone); the blocks, the interrupt and its cause go with it; the
// counters, masks, speed settings, feed override and outputs come up as at
// power-on, and the hand-wheel mode is off. What the EEPROM, the wiring and
// the inputs hold stays, and so does the unit's time.
void Restart(Unit& u) {
    u.checksum = false;
    u.interruptPending = false;
    MoveState& m = u.moves;
    MoveState fresh;
    fresh.capacity = m.capacity;
    fresh.stopMs = m.stopMs;
    fresh.obstacle = m.obstacle;
    fresh.clockMs = m.clockMs;
    fresh.clockStarted = m.clockStarted;
    fresh.blocks = std::move(m.blocks);
    m = std::move(fresh);
    InterpolatorState& ip = u.ip;
    for (size_t a = 0; a < 4; ++a) ip.counterShift[a] -= ip.counts[a];
    ip.counts = {};
    ip.motion.clear();
    ip.sw.fill(-1);
    ip.speedMode.clear();
    // The axes' speed limits are set-up in RAM, as the speed mode.
    u.setup.velocityLimits.fill(-1);
    ip.accel = 0;
    ip.shortVector = 0;
    ip.wheel.mode = false;
    ip.wheel.waiting.clear();
    u.reporting = false;
    u.io.cause = 0;
    u.io.sr6 = 0;
    u.io.feedOverride = 100;
    u.io.outputs = 0xFF;
}

}  // namespace

void AddEepromValueCommands(Unit& unit, std::shared_ptr<HwMemory> memory) {
    unit.On("EFR", [memory](Unit&, const std::string& args) {
        unsigned a = 0;
        if (!ReadHexByte(args, a)) return Reply::Error(5);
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
        memory->EepromWritten();
        return Reply::Ok();
    });
    unit.On("EUR", [memory](Unit&, const std::string& args) {
        unsigned a = 0;
        if (!ReadHexByte(args, a)) return Reply::Error(5);
        return Reply::Ok(std::to_string(Load(*memory, a)));
    });
    unit.On("EUW", [memory](Unit&, const std::string& args) {
        unsigned a = 0;
        std::string value;
        int64_t v = 0;
        if (!Split(args, a, value) || !Whole(value, v) || v < 0 || v > UINT32_MAX) return Reply::Error(5);
        Store(*memory, a, static_cast<uint32_t>(v));
        memory->EepromWritten();
        return Reply::Ok();
    });
    unit.On("J", [](Unit& u, const std::string& args) {
        if (!args.empty()) return Reply::Error(5);
        // The answer goes out before the unit restarts.
        u.afterAnswer = Restart;
        return Reply::Ok();
    });
}

void PowerCycle(Unit& unit) { Restart(unit); }

}  // namespace tolvex::sim
