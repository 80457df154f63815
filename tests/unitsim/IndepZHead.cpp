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
                 std::function<bool(const Unit&, long double)> active, bool scanEveryMs = false) {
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
        auto lastMs = std::make_shared<long double>(s.NowMs());
        unit.tick = [previous, follow, scanEveryMs, lastMs](Unit& u, long double nowMs) {
            // A unit scans such an input every millisecond of its time while
            // the axes move, so a moving axis is stopped where it met it,
            // not where the next command finds it.
            for (long double t = *lastMs + 1; scanEveryMs && previous && t < nowMs && !u.moves.buffer.empty(); t += 1) {
                previous(u, t);
                follow(u, t);
            }
            if (previous) previous(u, nowMs);
            follow(u, nowMs);
            *lastMs = nowMs;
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

void PlaceIp1ZSensor(UnitSim& sim, char address, std::vector<int64_t> touchCounts, int bit) {
    struct Touches {
        std::vector<int64_t> counts;
        size_t next = 0;
        bool closed = false;
        bool opened = false;  // the contact opened since this touch's point applied
    };
    auto t = std::make_shared<Touches>();
    t->counts = std::move(touchCounts);
    FollowInput(sim, address, bit, true, [t](const Unit& u, long double) {
        if (t->counts.empty()) return false;
        const int64_t at = u.ip.Place(2);
        // The next touch's point counts once the tool has left it too.
        if (t->opened && t->next + 1 < t->counts.size() && at < t->counts[t->next + 1]) {
            ++t->next;
            t->opened = false;
        }
        const bool closed = at >= t->counts[t->next];
        if (t->closed && !closed) t->opened = true;
        t->closed = closed;
        return closed;
    }, true);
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
