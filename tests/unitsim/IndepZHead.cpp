/*
 * Makes a unit's inputs react to simulated surroundings: material, a tool sensor, a laser head and
 * a plasma source. Each of these hands FollowInput a predicate that decides from axis place,
 * outputs or clock whether the input is active. What a predicate must remember between evaluations
 * sits behind a captured shared_ptr, so copies of it share one state.
 */
#include "unitsim/IndepZHead.h"

#include <functional>
#include <memory>
#include <string>

#include "unitsim/FollowInput.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {

void AddIndepZHeadCommands(Unit& unit) {
    unit.On("T1", [](Unit&, const std::string& args) { return args.empty() ? Reply::Ok() : Reply::Error(3); });
}

void PlaceIndepZSurface(UnitSim& sim, char address, int64_t surfaceSteps, int calBit, bool activeLevel) {
    // The head meets the material wherever it is, not where the next
    // command happens to find it.
    FollowInput(sim, address, calBit, activeLevel, [surfaceSteps](const Unit& u, long double) {
        // Place takes the counter shift out again: a counter reset to 0 with the axis at -300 has
        // shift 300, and 0 - 300 is still -300.
        return u.ip.Place(2) <= surfaceSteps;
    }, true);
}

void PlaceIp1ZSurface(UnitSim& sim, char address, int64_t surfaceCount, int calBit, bool activeLevel) {
    FollowInput(sim, address, calBit, activeLevel, [surfaceCount](const Unit& u, long double) {
        return u.ip.Place(2) >= surfaceCount;
    }, true);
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
        // With no touches the contact stays open, and the return keeps the indexing below in
        // range.
        if (t->counts.empty()) return false;
        const int64_t at = u.ip.Place(2);
        // The next touch's point counts once the tool has left it too.
        if (t->opened && t->next + 1 < t->counts.size() && at < t->counts[t->next + 1]) {
            ++t->next;
            t->opened = false;
        }
        const bool closed = at >= t->counts[t->next];
        // Only a change from closed to open counts, so an axis that starts above the sensor uses
        // up no touch.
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
        // Timing starts at the first evaluation that sees the output on: seen at 2000 with calMs
        // 50, the input is active from 2050. Switching off resets the start to -1, so the next run
        // waits in full.
        if (*onSince < 0) *onSince = nowMs;
        return nowMs - *onSince >= calMs;
    });
}

void AnswerPlasmaArc(UnitSim& sim, char fireUnit, char okUnit, int okBit, bool activeLevel, long double arcMs) {
    constexpr uint8_t kLaserBit = 0x02;
    auto onSince = std::make_shared<long double>(-1);
    UnitSim* units = &sim;
    FollowInput(sim, okUnit, okBit, activeLevel, [units, fireUnit, onSince, arcMs](const Unit&, long double nowMs) {
        // The firing unit is looked up at each evaluation; while it is not found, the output
        // counts as off and the delay starts over.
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
