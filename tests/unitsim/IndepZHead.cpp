#include "unitsim/IndepZHead.h"

#include <charconv>
#include <string>

#include "unitsim/IoCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

bool Whole(const std::string& text, int64_t& n) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

void AddIndepZHeadCommands(Unit& unit) {
    unit.On("T1", [](Unit&, const std::string& args) { return args.empty() ? Reply::Ok() : Reply::Error(3); });
    unit.On("VL", [](Unit&, const std::string& args) {
        const size_t comma = args.find(',');
        int64_t n = 0;
        if (comma == std::string::npos || !Whole(args.substr(0, comma), n) || n < 1 || args.substr(comma) != ",0,0,0")
            return Reply::Error(3);
        return Reply::Ok();
    });
    unit.On("XA", [](Unit& u, const std::string& args) {
        if (!args.empty()) return Reply::Error(3);
        u.io.feedOverride = 100;
        return Reply::Ok();
    });
}

void PlaceIndepZSurface(UnitSim& sim, char address, int64_t surfaceSteps, int calBit, bool activeLevel) {
    sim.Edit([&](UnitSim& s) {
        Unit& unit = s.AddUnit(address);
        auto previous = unit.tick;
        const uint16_t bit = static_cast<uint16_t>(1u << (calBit & 15));
        auto touch = [=](Unit& u) {
            const bool touching = u.ip.counts[2] <= surfaceSteps;
            const bool high = touching == activeLevel;
            const uint16_t inputs = high ? (u.io.inputs | bit) : (u.io.inputs & ~bit);
            if (inputs != u.io.inputs) ApplyInputs(u, static_cast<uint16_t>(inputs));
        };
        touch(unit);
        unit.tick = [previous, touch](Unit& u, long double nowMs) {
            if (previous) previous(u, nowMs);
            touch(u);
        };
    });
}

}  // namespace tolvex::sim
