#include "unitsim/FollowInput.h"

#include <memory>

#include "unitsim/IoCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {

void FollowInput(UnitSim& sim, char address, int bit, bool activeLevel,
                 std::function<bool(const Unit&, long double)> active, bool scanEveryMs) {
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

}  // namespace tolvex::sim
