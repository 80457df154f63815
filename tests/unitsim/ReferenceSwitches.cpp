/*
 * Derives switch inputs from axis places and feeds changes to the unit as the simulated time
 * advances. AddReferenceSwitches wraps the unit's tick, so movement is cut into short slices with
 * the switches evaluated after each one. The parser builds switches from text, and the homing
 * commands renumber counters without moving the places that switches compare against.
 */
#include "unitsim/ReferenceSwitches.h"

#include <algorithm>
#include <memory>
#include <string>

#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/SimText.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

uint16_t SwitchInputs(const Unit& u, const std::vector<ReferenceSwitch>& switches) {
    uint16_t word = u.io.inputs;
    // All switched bits are cleared before any is set, so two switches on one input act as an OR;
    // inputs without a switch keep their state.
    for (const ReferenceSwitch& s : switches) word = static_cast<uint16_t>(word & ~(1u << (s.input & 15)));
    for (const ReferenceSwitch& s : switches) {
        const int64_t c = u.ip.Place(static_cast<size_t>(s.axis & 3));
        if (s.side < 0 ? c <= s.at : c >= s.at) word = static_cast<uint16_t>(word | (1u << (s.input & 15)));
    }
    return word;
}

void Follow(Unit& u, const std::vector<ReferenceSwitch>& switches) {
    const uint16_t word = SwitchInputs(u, switches);
    if (word != u.io.inputs) ApplyInputs(u, word);
}

}  // namespace

void AddReferenceSwitches(Unit& unit, const std::vector<ReferenceSwitch>& switches) {
    auto list = std::make_shared<const std::vector<ReferenceSwitch>>(switches);
    // The earlier tick is kept and called inside the new one, so anything already hooked there
    // still runs.
    auto inner = unit.tick ? unit.tick : AdvanceUnit;
    unit.tick = [list, inner](Unit& u, long double nowMs) {
        // The first call only gives the unit a clock reading; until then clockMs is no basis for
        // slicing.
        if (!u.moves.clockStarted) inner(u, nowMs);
        // Standing axes pass no switch: no need to slice the time.
        while (u.moves.clockMs < nowMs && (!u.moves.buffer.empty() || u.moves.stopping)) {
            inner(u, std::min(nowMs, u.moves.clockMs + 1));
            Follow(u, *list);
        }
        // Covers the time left once the axes stand, including inputs planned within it.
        inner(u, nowMs);
        Follow(u, *list);
    };
    // Written directly, not through ApplyInputs, so the starting state is not treated as a change.
    unit.io.inputs = SwitchInputs(unit, *list);
}

bool ParseReferenceSwitch(const std::string& text, ReferenceSwitch& out) {
    static const std::string kAxes = "XYZA";
    std::vector<std::string> f;
    for (size_t pos = 0;;) {
        const size_t colon = text.find(':', pos);
        f.push_back(text.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos));
        if (colon == std::string::npos) break;
        pos = colon + 1;
    }
    int64_t input = 0;
    // "-:Z:3:-250:-" gives unit 0, axis 2, input 3, at -250, side -1. On false, `at` may already
    // be overwritten.
    if (f.size() != 5 || f[0].size() != 1 || f[1].size() != 1 || kAxes.find(f[1][0]) == std::string::npos ||
        !Whole(f[2], input) || input < 0 || input > 15 || !Whole(f[3], out.at) || (f[4] != "+" && f[4] != "-"))
        return false;
    out.unit = f[0][0] == '-' ? '\0' : f[0][0];
    out.axis = static_cast<int>(kAxes.find(f[1][0]));
    out.input = static_cast<int>(input);
    out.side = f[4] == "+" ? 1 : -1;
    return true;
}

void AddHomingCommands(Unit& unit) {
    for (const char* key : {"MU", "MD"})
        unit.On(key, [](Unit&, const std::string& args) { return args.empty() ? Reply::Ok() : Reply::Error(4); });
    unit.On("T", [](Unit&, const std::string& args) {
        int64_t v = 0;
        return Whole(args, v) && v >= 0 ? Reply::Ok() : Reply::Error(5);
    });
    // A counter set while the axes still coast keeps counting from the new value.
    unit.On("N", [](Unit& u, const std::string& args) {
        static const std::string kAxes = "XYZA";
        int64_t v = 0;
        size_t axis = 2;  // alone: the one axis of the independent Z unit
        if (!args.empty()) {
            axis = kAxes.find(args[0]);
            if (axis == std::string::npos || !Whole(args.substr(1), v)) return Reply::Error(4);
        }
        // A running block computes its count as `from` plus the steps covered, so `from` must
        // shift too. With from 100 and count 300, setting 0 makes from -200, and the 200 steps
        // covered give 0.
        if (!u.moves.buffer.empty() && u.moves.buffer.front().started)
            u.moves.buffer.front().from[axis] += v - u.ip.counts[axis];
        // The shift collects every renumbering, which lets obstacles and switches stay at their
        // physical place.
        u.ip.counterShift[axis] += v - u.ip.counts[axis];
        u.ip.counts[axis] = v;
        u.ip.motion.clear();
        return Reply::Ok();
    });
}

}  // namespace tolvex::sim
