#include "unitsim/MoveCommands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "unitsim/IoCommands.h"
#include "unitsim/SimText.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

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

void PlaceAxes(Unit& u, const MoveState::Block& b) {
    const bool done = b.elapsedMs >= b.durationMs;
    // Steps first, then the division: whole steps at whole times stay whole.
    for (size_t i = 0; i < 4; ++i) {
        int64_t& count = u.ip.counts[i];
        count = b.from[i] + (done ? b.delta[i]
                                  : static_cast<int64_t>(std::trunc(static_cast<long double>(b.delta[i]) *
                                                                    b.elapsedMs / b.durationMs)));
        // An axis that starts on the obstacle is stopped by it going up.
        if (const auto& place = u.moves.obstacle[i]) {
            const int64_t at = *place + u.ip.counterShift[i];
            count = b.from[i] <= at ? std::min(count, at) : std::max(count, at);
        }
    }
}

// A block as the unit takes it, its time from the current speed and feed override.
MoveState::Block NewBlock(const Unit& u, const std::array<int64_t, 4>& delta) {
    MoveState::Block b;
    b.delta = delta;
    int64_t longest = 0;
    for (int64_t d : b.delta) longest = std::max(longest, d < 0 ? -d : d);
    const long double speed = static_cast<long double>(std::max<int64_t>(1, u.moves.speed)) *
                              std::max(1, u.io.feedOverride) / 100;
    b.durationMs = static_cast<long double>(longest) * 1000 / speed;
    return b;
}

// The part of a stopped block its axes did not run goes first into what the
// unit holds.
void HoldRest(Unit& u, const MoveState::Block& b) {
    std::array<int64_t, 4> rest{};
    bool any = false;
    for (size_t i = 0; i < 4; ++i) {
        rest[i] = b.started ? b.delta[i] - (u.ip.counts[i] - b.from[i]) : b.delta[i];
        any = any || rest[i] != 0;
    }
    if (any) u.moves.held.push_front(NewBlock(u, rest));
}

void AxesStand(Unit& u) {
    MoveState& m = u.moves;
    if (!m.buffer.empty() && !m.restDropped) HoldRest(u, m.buffer.front());
    m.buffer.clear();
    m.stopping = false;
    m.restDropped = false;
    m.stopLeftMs = 0;
    if (m.interruptWhenStopped) {
        m.interruptWhenStopped = false;
        // The cause register names the inputs behind the last interrupt:
        // none for a stop in software, unless an input stopped the axes too.
        if (!u.interruptPending) u.io.cause = 0;
        u.io.sr6 |= 0x10;
        u.interruptPending = true;
    }
}

// Runs the axes for `ms` of time: blocks one after the other at full speed,
// or the running block slowing down along the stop ramp. An empty block
// ("L0") has nothing to run: it ends the moment it comes first, even when
// no time has passed since, so it never holds a place in the buffer that a
// machine would already have freed.
void Run(Unit& u, long double ms) {
    MoveState& m = u.moves;
    while (!m.buffer.empty()) {
        MoveState::Block& b = m.buffer.front();
        if (ms <= 0 && (m.stopping || b.durationMs > 0)) break;
        if (!b.started) {
            b.started = true;
            b.from = u.ip.counts;
        }
        if (m.stopping) {
            // The speed falls evenly to 0 over the ramp: the block's own time
            // advances by the area under that falling line.
            const long double step = std::min(ms, m.stopLeftMs);
            const long double t0 = m.stopMs - m.stopLeftMs, t1 = t0 + step;
            b.elapsedMs = std::min(b.durationMs, b.elapsedMs + step - (t1 * t1 - t0 * t0) / (2 * m.stopMs));
            m.stopLeftMs -= step;
            ms -= step;
            PlaceAxes(u, b);
            if (m.stopLeftMs <= 0 || b.elapsedMs >= b.durationMs) AxesStand(u);
            continue;
        }
        const long double step = std::min(ms, b.durationMs - b.elapsedMs);
        b.elapsedMs += step;
        ms -= step;
        PlaceAxes(u, b);
        if (b.elapsedMs >= b.durationMs) m.buffer.pop_front();
    }
    if (m.stopping && m.buffer.empty()) AxesStand(u);
}

// The interrupt is over (the software cause with it); busy while the axes
// still coast.
Reply Acknowledge(Unit& u, const std::string& args) {
    if (!args.empty()) return Reply::Error(4);
    if (u.moves.stopping) return {1, {}, false};
    u.interruptPending = false;
    u.io.sr6 = static_cast<uint8_t>(u.io.sr6 & ~0x10);
    return Reply::Ok();
}

Reply Block(Unit& u, const std::string& letter, const std::string& args) {
    std::array<int64_t, 4> delta{};
    if (!Deltas(args, delta)) return Reply::Error(4);
    return QueueBlock(u, letter + args, delta);
}

}  // namespace

void AdvanceUnit(Unit& u, long double nowMs) {
    MoveState& m = u.moves;
    if (!m.clockStarted) {
        m.clockStarted = true;
        m.clockMs = nowMs;
    }
    // Inputs planned for a moment inside this stretch of time take effect
    // there, so that their stop ramp starts where the axes then are.
    while (!u.io.plannedInputs.empty() && u.io.plannedInputs.front().atMs <= nowMs) {
        const IoState::PlannedInputs next = u.io.plannedInputs.front();
        u.io.plannedInputs.pop_front();
        if (next.atMs > m.clockMs) {
            Run(u, next.atMs - m.clockMs);
            m.clockMs = next.atMs;
        }
        ApplyInputs(u, next.inputs);
    }
    Run(u, nowMs > m.clockMs ? nowMs - m.clockMs : 0);
    m.clockMs = std::max(m.clockMs, nowMs);
}

void StopAxes(Unit& u, bool raiseInterrupt) {
    MoveState& m = u.moves;
    if (raiseInterrupt) m.interruptWhenStopped = true;
    if (m.stopping) return;
    // Only a block already under way has axes to slow down; the unit holds
    // the blocks behind it.
    m.held.clear();
    while (!m.buffer.empty() && !m.buffer.front().started) {
        m.held.push_back(NewBlock(u, m.buffer.front().delta));
        m.buffer.pop_front();
    }
    while (m.buffer.size() > 1) {
        m.held.push_front(NewBlock(u, m.buffer.back().delta));
        m.buffer.pop_back();
    }
    if (m.buffer.empty() || m.stopMs <= 0) {
        AxesStand(u);
        return;
    }
    m.stopping = true;
    m.stopLeftMs = m.stopMs;
}

void ClearBuffer(Unit& u) {
    MoveState& m = u.moves;
    const bool underWay = !m.buffer.empty() && m.buffer.front().started;
    m.buffer.resize(underWay ? 1 : 0);
    m.held.clear();
    m.restDropped = m.stopping;
    m.interruptWhenStopped = false;
    u.interruptPending = false;
    u.io.sr6 = static_cast<uint8_t>(u.io.sr6 & ~0x10);
}

Reply QueueBlock(Unit& u, const std::string& text, const std::array<int64_t, 4>& delta) {
    if (u.interruptPending || u.moves.stopping || static_cast<int>(u.moves.buffer.size()) >= u.moves.capacity)
        return {1, {}, false};
    u.moves.buffer.push_back(NewBlock(u, delta));
    u.moves.blocks.push_back(text);
    return Reply::Ok();
}

void AddMoveCommands(Unit& unit) {
    AddInterpolatorIoCommands(unit);
    unit.tick = AdvanceUnit;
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
    unit.On("D", [](Unit& u, const std::string&) {
        ClearBuffer(u);
        return Reply::Ok();
    });
    // "K", "R" and "G" acknowledge the interrupt (the unit takes blocks
    // again); while the axes still coast the unit is busy. "K" puts the held
    // blocks aside, "R" takes the last ones put aside back, "G" runs them.
    unit.On("K", [](Unit& u, const std::string& args) {
        Reply r = Acknowledge(u, args);
        if (r.status != 0) return r;
        u.moves.putAside.push_back(std::move(u.moves.held));
        u.moves.held.clear();
        return r;
    });
    unit.On("R", [](Unit& u, const std::string& args) {
        Reply r = Acknowledge(u, args);
        if (r.status != 0 || u.moves.putAside.empty()) return r;
        u.moves.held = std::move(u.moves.putAside.back());
        u.moves.putAside.pop_back();
        return r;
    });
    unit.On("G", [](Unit& u, const std::string& args) {
        Reply r = Acknowledge(u, args);
        if (r.status != 0) return r;
        // At the speed and override in force now: the program sets them first.
        for (const MoveState::Block& b : u.moves.held) u.moves.buffer.push_back(NewBlock(u, b.delta));
        u.moves.held.clear();
        return r;
    });
    unit.On("H", [](Unit& u, const std::string&) {
        ++u.io.halts;
        StopAxes(u, true);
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

void SetObstacle(UnitSim& sim, char address, int axis, std::optional<int64_t> count) {
    sim.Edit([&](UnitSim& s) { s.AddUnit(address).moves.obstacle[static_cast<size_t>(axis & 3)] = count; });
}

void SetStopRamp(UnitSim& sim, char address, int ms) {
    sim.Edit([&](UnitSim& s) { s.AddUnit(address).moves.stopMs = ms; });
}

}  // namespace tolvex::sim
