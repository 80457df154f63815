#include "unitsim/IndepZHead.h"

#include <functional>
#include <memory>
#include <string>

#include "unitsim/IoCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// The input `bit` of the unit follows `active` (at `activeLevel` while it
// holds) at every step of the unit's time; a change raises the interrupt as
// any input does under the armed masks.
void FollowInput(UnitSim& sim, char address, int bit, bool activeLevel,
                 std::function<bool(const Unit&, long double)> active) {
    sim.Edit([&](UnitSim& s) {
        Unit& unit = s.AddUnit(address);
        auto previous = unit.tick;
        const uint16_t mask = static_cast<uint16_t>(1u << (bit & 15));
        auto follow = [=](Unit& u, long double nowMs) {
            const bool high = active(u, nowMs) == activeLevel;
            const uint16_t inputs = high ? (u.io.inputs | mask) : (u.io.inputs & ~mask);
            if (inputs != u.io.inputs) ApplyInputs(u, static_cast<uint16_t>(inputs));
        };
        follow(unit, s.NowMs());
        unit.tick = [previous, follow](Unit& u, long double nowMs) {
            if (previous) previous(u, nowMs);
            follow(u, nowMs);
        };
    });
}

}  // namespace

void AddIndepZHeadCommands(Unit& unit) {
    unit.On("T1", [](Unit&, const std::string& args) { return args.empty() ? Reply::Ok() : Reply::Error(3); });
}

void PlaceIndepZSurface(UnitSim& sim, char address, int64_t surfaceSteps, int calBit, bool activeLevel) {
    FollowInput(sim, address, calBit, activeLevel, [surfaceSteps](const Unit& u, long double) {
        return u.ip.Place(2) <= surfaceSteps;
    });
}

void PlaceIp1ZSurface(UnitSim& sim, char address, int64_t surfaceCount, int calBit, bool activeLevel) {
    FollowInput(sim, address, calBit, activeLevel, [surfaceCount](const Unit& u, long double) {
        return u.ip.Place(2) >= surfaceCount;
    });
}

void AnswerLaserCalibration(UnitSim& sim, char address, int calBit, bool activeLevel, long double calMs) {
    auto onSince = std::make_shared<long double>(-1);
    FollowInput(sim, address, calBit, activeLevel, [onSince, calMs](const Unit& u, long double nowMs) {
        if (u.io.outputs & 1u) {
            *onSince = -1;
            return false;
        }
        if (*onSince < 0) *onSince = nowMs;
        return nowMs - *onSince >= calMs;
    });
}

void AnswerPlasmaArc(UnitSim& sim, char fireUnit, char okUnit, int okBit, bool activeLevel, long double arcMs) {
    constexpr uint8_t kLaserBit = 0x02;
    auto onSince = std::make_shared<long double>(-1);
    UnitSim* units = &sim;
    FollowInput(sim, okUnit, okBit, activeLevel, [units, fireUnit, onSince, arcMs](const Unit&, long double nowMs) {
        const Unit* fire = units->FindUnit(fireUnit);
        if (!fire || (fire->io.outputs & kLaserBit)) {
            *onSince = -1;
            return false;
        }
        if (*onSince < 0) *onSince = nowMs;
        return nowMs - *onSince >= arcMs;
    });
}

}  // namespace tolvex::sim
