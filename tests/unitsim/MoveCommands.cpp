#include "unitsim/MoveCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "unitsim/IoCommands.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

bool Whole(const std::string& text, int64_t& value) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// "x[,y[,z[,a]]]".
bool Deltas(const std::string& args, std::array<int64_t, 4>& delta) {
    delta = {};
    size_t pos = 0;
    for (size_t i = 0; i < 4; ++i) {
        size_t comma = args.find(',', pos);
        std::string field = args.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (!Whole(field, delta[i])) return false;
        if (comma == std::string::npos) return true;
        pos = comma + 1;
    }
    return false;
}

// Moves the running block on by one line's time; a finished block leaves the
// buffer and the next one starts from where it ended.
void Tick(Unit& u) {
    MoveState& m = u.moves;
    m.clockMs += m.msPerLine;
    while (!u.io.plannedInputs.empty() && u.io.plannedInputs.front().atMs <= m.clockMs) {
        ApplyInputs(u, u.io.plannedInputs.front().inputs);
        u.io.plannedInputs.pop_front();
    }
    long double left = m.msPerLine;
    while (!m.buffer.empty() && left > 0) {
        MoveState::Block& b = m.buffer.front();
        if (!b.started) {
            b.started = true;
            b.from = u.ip.counts;
        }
        const long double step = std::min(left, b.durationMs - b.elapsedMs);
        b.elapsedMs += step;
        left -= step;
        const long double part = b.durationMs > 0 ? std::min<long double>(1, b.elapsedMs / b.durationMs) : 1;
        for (size_t i = 0; i < 4; ++i)
            u.ip.counts[i] = b.from[i] + static_cast<int64_t>(std::trunc(static_cast<long double>(b.delta[i]) * part));
        if (part >= 1) m.buffer.pop_front();
    }
}

Reply Block(Unit& u, const std::string& letter, const std::string& args) {
    std::array<int64_t, 4> delta{};
    if (!Deltas(args, delta)) return Reply::Error(4);
    return QueueBlock(u, letter + args, delta);
}

}  // namespace

Reply QueueBlock(Unit& u, const std::string& text, const std::array<int64_t, 4>& delta) {
    MoveState::Block b;
    b.delta = delta;
    if (u.interruptPending || static_cast<int>(u.moves.buffer.size()) >= u.moves.capacity) return {1, {}, false};
    int64_t longest = 0;
    for (int64_t d : b.delta) longest = std::max(longest, d < 0 ? -d : d);
    const long double speed = static_cast<long double>(std::max<int64_t>(1, u.moves.speed)) *
                              std::max(1, u.io.feedOverride) / 100;
    b.durationMs = static_cast<long double>(longest) * 1000 / speed;
    u.moves.buffer.push_back(b);
    u.moves.blocks.push_back(text);
    return Reply::Ok();
}

void AddMoveCommands(Unit& unit) {
    AddInterpolatorIoCommands(unit);
    unit.beforeLine = Tick;
    unit.On("L", [](Unit& u, const std::string& args) { return Block(u, "L", args); });
    unit.On("C", [](Unit& u, const std::string& args) { return Block(u, "C", args); });
    unit.On("V", [](Unit& u, const std::string& args) {
        int64_t v = 0;
        if (!Whole(args, v) || v < 1) return Reply::Error(5);
        u.moves.speed = v;
        return Reply::Ok();
    });
    unit.On("B", [](Unit& u, const std::string& args) {
        int64_t v = 0;
        if (!Whole(args, v)) return Reply::Error(5);
        u.moves.bValue = v;
        return Reply::Ok();
    });
    // Deleting the buffer drops the blocks not yet run; the running one stops.
    unit.On("D", [](Unit& u, const std::string&) {
        u.moves.buffer.clear();
        return Reply::Ok();
    });
    unit.On("H", [](Unit& u, const std::string&) {
        u.moves.buffer.clear();
        u.io.sr6 |= 0x10;
        ++u.io.halts;
        u.interruptPending = true;
        return Reply::Ok();
    });
}

MoveState MovesOf(UnitSim& sim, char address) {
    MoveState state;
    sim.Edit([&](UnitSim& s) {
        if (Unit* u = s.FindUnit(address)) state = u->moves;
    });
    return state;
}

void SetBufferCapacity(UnitSim& sim, char address, int capacity) {
    sim.Edit([&](UnitSim& s) { s.AddUnit(address).moves.capacity = capacity; });
}

}  // namespace tolvex::sim
