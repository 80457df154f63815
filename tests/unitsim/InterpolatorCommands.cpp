/*
 * Answers position and status queries and keeps accepted set-up values in the unit's
 * InterpolatorState. "P4" and "P" draw on the same queue of planned positions, so a read by either
 * one moves the counters on for both. The helpers at the end work inside UnitSim::Edit and leave
 * things alone when the address has no unit.
 */
#include "unitsim/InterpolatorCommands.h"

#include "unitsim/SimText.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

std::string CountsText(const InterpolatorState::Counts& c) {
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + "," +
           std::to_string(c[3]);
}

// The counters move on before each position answer while motion is queued.
void Advance(InterpolatorState& ip) {
    // An empty queue leaves the counters where the last entry put them: with X queued as 10 and
    // 20, three reads answer 10, 20, 20.
    if (ip.motion.empty()) return;
    ip.counts = ip.motion.front();
    ip.motion.pop_front();
}

}  // namespace

void AddInterpolatorCommands(Unit& unit) {
    unit.On("P4", [](Unit& u, const std::string&) {
        Advance(u.ip);
        return Reply::Ok(CountsText(u.ip.counts));
    });
    // The independent Z unit's short form: its count and a field not used.
    unit.On("P", [](Unit& u, const std::string&) {
        Advance(u.ip);
        return Reply::Ok(std::to_string(u.ip.counts[2]) + ",0");
    });
    unit.On("@", [](Unit& u, const std::string&) {
        return Reply::Ok(HexByte(u.ip.status));
    });
    // "SW0,hh" .. "SW3,hh": mask bytes in two hexadecimal digits.
    unit.On("SW", [](Unit& u, const std::string& args) {
        unsigned value = 0;
        // The length is tested first, which keeps the indexing and substr in range. "2,0F" stores
        // 15 in sw[2].
        if (args.size() != 4 || args[0] < '0' || args[0] > '3' || args[1] != ',' || !ReadHexByte(args.substr(2), value))
            return Reply::Error(3);
        u.ip.sw[static_cast<size_t>(args[0] - '0')] = static_cast<int>(value);
        return Reply::Ok();
    });
    unit.On("VK", [](Unit& u, const std::string& args) {
        if (!args.empty()) return Reply::Error(3);
        u.ip.speedMode = "VK";
        return Reply::Ok();
    });
    unit.On("VN", [](Unit& u, const std::string& args) {
        if (!args.empty()) return Reply::Error(3);
        u.ip.speedMode = "VN";
        return Reply::Ok();
    });
    unit.On("A", [](Unit& u, const std::string& args) {
        int64_t n = 0;
        // Whole runs first, so the range test sees a parsed number; a refused value leaves the
        // former one in place.
        if (!Whole(args, n) || n < 1 || n > 10000) return Reply::Error(3);
        u.ip.accel = n;
        return Reply::Ok();
    });
    unit.On("$", [](Unit& u, const std::string& args) {
        int64_t n = 0;
        // Zero is accepted here, unlike for "A".
        if (!Whole(args, n) || n < 0) return Reply::Error(3);
        u.ip.shortVector = n;
        return Reply::Ok();
    });
}

void SetCounts(UnitSim& sim, char address, const InterpolatorState::Counts& counts) {
    sim.Edit([&](UnitSim& s) {
        if (Unit* u = s.FindUnit(address)) {
            u->ip.counts = counts;
            // Without this a shift left by an earlier "N" would displace the axis: counts of 500
            // with a shift of 300 would give a Place of 200.
            u->ip.counterShift = {};
        }
    });
}

void QueueMotion(UnitSim& sim, char address, const InterpolatorState::Counts& counts) {
    sim.Edit([&](UnitSim& s) {
        // Entries are taken in the order of the calls. They later replace the counts only, so a
        // counter shift already set still applies to them.
        if (Unit* u = s.FindUnit(address)) u->ip.motion.push_back(counts);
    });
}

InterpolatorState StateOf(UnitSim& sim, char address) {
    InterpolatorState state;
    sim.Edit([&](UnitSim& s) {
        // The copy is made inside Edit, so the caller can read it afterwards without holding
        // anything; an unknown address yields a default state.
        if (Unit* u = s.FindUnit(address)) state = u->ip;
    });
    return state;
}

}  // namespace tolvex::sim
