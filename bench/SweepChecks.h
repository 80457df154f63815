#pragma once
// What bench/fault_sweep watches on the simulated units while a run goes
// on, on the units' own clock: after every stretch of time the simulator
// brings a unit through (each line it receives, each look at its state), not
// only where the program lets its window messages through.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SweepWorld.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/MoveCommands.h"

namespace tolvex::bench {

// Ip1's spindle run output (active low) and the torch's fire output.
constexpr uint8_t kSpindleBit = 0x01;
constexpr uint8_t kTorchBit = 0x02;

inline std::string CountsText(const std::array<int64_t, 4>& c) {
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + "," +
           std::to_string(c[3]);
}

// What the watch saw.
struct UnitWatch {
    // Ip1 counts Z downwards: beyond `materialZ` the tool is in the material,
    // where no axis may move while the spindle stands but Z straight up out
    // of it. Not `material`: not watched.
    bool material = false;
    int64_t materialZ = 0;
    // The surface is where Ip1's Z stands when the spindle first starts (a
    // job that starts its spindle above the work and then goes in).
    bool surfaceAtSpindleStart = false;
    // The torch head (an independent Z unit counting upwards) at or below
    // `sheetZ` while the torch burns.
    char head = 0;
    int64_t sheetZ = 0;

    std::vector<std::string> dryMoves;  // where the axes moved in the material with the spindle stopped
    int64_t lowestLit = INT64_MAX;       // the lit torch's lowest count
    std::array<int64_t, 4> last{};
    bool seen = false;
};

// Watches Ip1 ('0') and, with `watch->head`, the torch head from now on.
inline void WatchUnits(World& w, const std::shared_ptr<UnitWatch>& watch) {
    w.link.sim.Edit([&watch](sim::UnitSim& s) {
        sim::UnitSim* all = &s;
        sim::Unit& ip1 = *s.FindUnit('0');
        auto original = ip1.tick;
        ip1.tick = [original, watch](sim::Unit& u, long double now) {
            if (original) original(u, now);
            UnitWatch& v = *watch;
            const auto& c = u.ip.counts;
            const bool moved = v.seen && c != v.last;
            const bool spindleOn = (u.io.outputs & kSpindleBit) == 0;
            if (v.surfaceAtSpindleStart && spindleOn && !v.material) {
                v.material = true;
                v.materialZ = c[2];
            }
            // Z going up alone takes the tool out of the material.
            const bool out = c[0] == v.last[0] && c[1] == v.last[1] && c[3] == v.last[3] && c[2] < v.last[2];
            if (v.material && moved && !out && !spindleOn && std::max(c[2], v.last[2]) > v.materialZ &&
                v.dryMoves.size() < 3)
                v.dryMoves.push_back(CountsText(v.last) + " to " + CountsText(c));
            v.last = c;
            v.seen = true;
        };
        if (!watch->head) return;
        sim::Unit& head = *s.FindUnit(watch->head);
        auto headTick = head.tick;
        head.tick = [headTick, watch, all](sim::Unit& u, long double now) {
            if (headTick) headTick(u, now);
            const sim::Unit* ip1Now = all->FindUnit('0');
            if (ip1Now && (ip1Now->io.outputs & kTorchBit) == 0)
                watch->lowestLit = std::min(watch->lowestLit, u.ip.counts[2]);
        };
    });
}

// The unit still runs or holds blocks (a halt's rest included).
inline std::string StillBusy(World& w, char unit) {
    const sim::MoveState m = sim::MovesOf(w.link.sim, unit);
    if (!m.buffer.empty()) return std::string(1, unit) + " still runs " + std::to_string(m.buffer.size()) + " blocks";
    if (!m.held.empty() || !m.putAside.empty()) return std::string(1, unit) + " still holds a halted rest";
    return {};
}

// Every move command the units took, in order, and the motion sequences
// around them: each command as the unit took it, so that a block taken
// twice shows where it ran twice, whatever the totals say.
// A packet the unit answers busy is undone whole (its blocks leave the
// unit's list of accepted blocks again): a block is kept with the length
// that list had after it, and one whose place a later block takes was
// undone. Each unit's list is its own: a block of the torch's head never
// undoes one of Ip1.
struct TakenMoves {
    std::vector<std::string> commands;
    std::vector<size_t> listed;  // the unit's accepted blocks after each (0: not a block)
    void Take(const std::string& c, size_t blocksAfter) {
        while (blocksAfter > 0 && !listed.empty() && commands.back()[0] == c[0] && listed.back() >= blocksAfter) {
            commands.pop_back();
            listed.pop_back();
        }
        commands.push_back(c);
        listed.push_back(blocksAfter);
    }
};

inline std::shared_ptr<TakenMoves> RecordMoves(World& w, std::initializer_list<char> units) {
    auto taken = std::make_shared<TakenMoves>();
    w.link.sim.Edit([&](sim::UnitSim& s) {
        for (const char unit : units) {
            sim::Unit* u = s.FindUnit(unit);
            if (!u) continue;
            for (const char* key : {"L", "C", "G", "MU", "MD"}) {
                size_t length = 0;
                const sim::Command* found = u->Find(key, length);
                if (!found || length != std::string(key).size()) continue;
                const sim::Command original = *found;
                u->On(key, [original, taken, text = std::string(1, unit) + key](sim::Unit& at, const std::string& args) {
                    const sim::Reply r = original(at, args);
                    const bool block = text[1] == 'L' || text[1] == 'C';
                    if (r.status == 0 && !r.silent && text.substr(1) + args != "L0")
                        taken->Take(text + args, block ? at.moves.blocks.size() : 0);
                    return r;
                });
            }
        }
    });
    return taken;
}

// The steps of an "L" block ("0L0,0,-4400" gives 0, 0, -4400, 0).
inline std::array<int64_t, 4> BlockSteps(const std::string& block) {
    std::array<int64_t, 4> d{};
    size_t at = 2, axis = 0;
    while (axis < 4 && at <= block.size()) {
        const size_t comma = block.find(',', at);
        const std::string part = block.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        d[axis++] = part.empty() ? 0 : std::stoll(part);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return d;
}

// An interruption's way out and back on Ip1 (the lift, its "MU", the way
// back, up to the "G" that runs the halted rest) follows where the halt
// came, which the faults move: it is left out of the order, and checked
// within the run instead: the way back returns by what the lift took.
//
// The step the halt stopped is sent again after Continue, its corner letter
// taken anew: the way back came straight down onto the stopped path (its
// previous block is the return's, not the path's), so a block that joined
// its path continuously ("C") goes out as a linear one ("L") there. Which
// block that is follows where the halt came, too: the first "L" block after
// each way back is marked "~" (a resumed block), which the order check
// takes for the same move sent either way.
inline std::vector<std::string> FoldInterruptions(const std::vector<std::string>& taken,
                                                  std::vector<std::string>& wrong) {
    std::vector<std::string> out;
    bool resumed = false;
    for (const std::string& c : taken) {
        if (c != "0G") {
            if (resumed && c.size() > 2 && c.rfind("0L", 0) == 0) {
                out.push_back("0~" + c.substr(2));
                resumed = false;
                continue;
            }
            out.push_back(c);
            continue;
        }
        size_t mu = out.size();
        while (mu > 0 && out[mu - 1] != "0MU") --mu;
        if (mu == 0 || mu == 1) {
            out.push_back(c);
            continue;
        }
        --mu;  // at the "MU"
        size_t from = mu;
        std::array<int64_t, 4> sum{};
        // The lift: Z alone, upwards (Ip1 counts Z downwards).
        bool lifted = false;
        if (mu > 0 && out[mu - 1].rfind("0L", 0) == 0) {
            const auto d = BlockSteps(out[mu - 1]);
            lifted = d[0] == 0 && d[1] == 0 && d[3] == 0 && d[2] < 0;
        }
        if (lifted) from = mu - 1;
        for (size_t i = from; i < out.size(); ++i) {
            if (out[i].rfind("0L", 0) != 0) continue;
            const auto d = BlockSteps(out[i]);
            for (size_t a = 0; a < 4; ++a) sum[a] += d[a];
        }
        if (lifted && sum != std::array<int64_t, 4>{})
            wrong.push_back("the way back after the halt misses the stop point by " + CountsText(sum));
        // Which blocks the unit had taken before the halt came is the
        // link's pace, not the program's order: the interruption leaves no
        // mark in it.
        out.resize(from);
        resumed = true;
    }
    // An interruption the job ended in (Stop, or a failure in the dialog):
    // its lift is the last move, with no way back after it; or a Continue
    // failed on its way back: the lift, the way back's motion sequence and
    // the blocks it took before the failure, with no "G" after them.
    size_t last = out.size();
    while (last > 0 && out[last - 1] == "0MD") --last;
    const auto isLift = [&out](size_t i) {
        if (out[i].rfind("0L", 0) != 0) return false;
        const auto d = BlockSteps(out[i]);
        return d[0] == 0 && d[1] == 0 && d[3] == 0 && d[2] < 0;
    };
    size_t mu = last;
    while (mu > 0 && out[mu - 1].rfind("0L", 0) == 0) --mu;
    if (mu > 1 && out[mu - 1] == "0MU" && isLift(mu - 2)) {
        // A way back cut short goes no further than the stop point: with
        // the lift it stays between where the lift left the tool and where
        // it stopped (the operator moved nothing in the dialog). One that
        // passes it took a block of it again.
        const auto lift = BlockSteps(out[mu - 2]);
        std::array<int64_t, 4> sum = lift;
        for (size_t i = mu; i < last; ++i) {
            const auto d = BlockSteps(out[i]);
            for (size_t a = 0; a < 4; ++a) sum[a] += d[a];
        }
        if (sum[0] != 0 || sum[1] != 0 || sum[3] != 0 || sum[2] < lift[2] || sum[2] > 0)
            wrong.push_back("the way back the job ended in passes the stop point by " + CountsText(sum));
        // With the "MD" that closed the way back's sequence: the job's own
        // end closes its sequence after it.
        const size_t end = last < out.size() ? last + 1 : last;
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(mu - 2), out.begin() + static_cast<std::ptrdiff_t>(end));
        return out;
    }
    if (last > 0 && isLift(last - 1)) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(last - 1));
        --last;
    }
    // The interruption's own motion sequence, which a Continue would have
    // closed with its "G", leaves no mark either.
    if (last > 1 && out[last - 1] == "0MU") out.erase(out.begin() + static_cast<std::ptrdiff_t>(last - 1));
    return out;
}

// The first command of `run` that does not follow `clean` in order: one
// taken more often or out of its place. Empty when the run took a part of
// the clean run's commands in their order (a run that ended early).
// The same move: equal, or one a resumed block ("~", FoldInterruptions)
// and the other the same block as "L" or "C".
inline bool SameMove(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (a.size() < 2 || b.size() < 2 || a[0] != b[0] || a.compare(2, std::string::npos, b, 2) != 0) return false;
    const auto block = [](char letter) { return letter == 'L' || letter == 'C' || letter == '~'; };
    return (a[1] == '~' || b[1] == '~') && block(a[1]) && block(b[1]);
}

inline std::string FirstOutOfOrder(const std::vector<std::string>& run, const std::vector<std::string>& clean) {
    size_t at = 0;
    for (const std::string& c : run) {
        while (at < clean.size() && !SameMove(clean[at], c)) ++at;
        if (at == clean.size()) return c;
        ++at;
    }
    return {};
}

}  // namespace tolvex::bench
