/*
 * Turns axis positions into a touch probe's contact signal by measuring how far the ball's centre
 * lies from each workpiece. MountTouchProbe feeds two inputs, contact and receiver, from callbacks
 * that share the returned state with the test. Positions and workpiece places arrive in steps and
 * are divided by the steps per mm before they are compared, while radii are in mm already. The two
 * parsers build such structures from text and leave the output untouched when they refuse it.
 */
#include "TouchProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "FollowInput.h"
#include "UnitSim.h"

namespace tolvex::sim {
namespace {

// Distances in mm; depths counted downwards like the unit's Z.
struct Ball {
    long double x, y, depth, r;
};

// How far v lies outside lo..hi, 0 within: for 2..5, v = 1 gives 1, v = 4 gives 0 and v = 7 gives
// 2.
long double Outside(long double v, long double lo, long double hi) { return std::max({lo - v, 0.0L, v - hi}); }

long double BoxDistance(const Ball& b, const Workpiece& w, const std::array<long double, 3>& k) {
    const long double dx = Outside(b.x, w.x0 / k[0], w.x1 / k[0]);
    const long double dy = Outside(b.y, w.y0 / k[1], w.y1 / k[1]);
    const long double dz = Outside(b.depth, w.top / k[2], w.bottom / k[2]);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

long double Distance(const Ball& b, const Workpiece& w, const std::array<long double, 3>& k) {
    const long double rho = std::hypot(b.x - w.cx / k[0], b.y - w.cy / k[1]);
    const long double top = w.top / k[2];
    switch (w.kind) {
        case Workpiece::Box: return BoxDistance(b, w, k);
        case Workpiece::Boss: {
            const long double dr = std::max<long double>(0, rho - w.radiusMm);
            const long double dz = Outside(b.depth, top, w.bottom / k[2]);
            return std::hypot(dr, dz);
        }
        case Workpiece::Hole: {
            // Away from the hole the block is whole.
            if (rho >= w.radiusMm) return BoxDistance(b, w, k);
            // Over or in the hole: its wall (or the rim above the top) and its bottom.
            const long double wall = std::hypot(w.radiusMm - rho, std::max<long double>(0, top - b.depth));
            const long double floor = std::max<long double>(0, w.holeBottom / k[2] - b.depth);
            // With radius 10, rho 7 and the centre below the top, the wall is 3 away; a floor 5
            // below still leaves 3.
            return std::min(wall, floor);
        }
    }
    return 1e9L;
}

}  // namespace

bool BallMeets(const TouchProbe& probe, int64_t x, int64_t y, int64_t z) {
    const auto& k = probe.stepsPerMm;
    const long double r = probe.ballDiaMm / 2;
    // The ball's centre stands a radius above its lowest point.
    const Ball b{x / k[0], y / k[1], z / k[2] - r, r};
    for (const Workpiece& w : probe.pieces)
        if (Distance(b, w, k) <= r) return true;
    return false;
}

long double BallDepth(const TouchProbe& probe, int64_t x, int64_t y, int64_t z) {
    const auto& k = probe.stepsPerMm;
    const long double r = probe.ballDiaMm / 2;
    const Ball b{x / k[0], y / k[1], z / k[2] - r, r};
    long double depth = 0;
    // The distance never falls below 0, so the depth ends at the radius. A ball just touching
    // gives 0 here, though BallMeets already reports it.
    for (const Workpiece& w : probe.pieces) depth = std::max(depth, r - Distance(b, w, k));
    return depth;
}

std::shared_ptr<TouchProbeState> MountTouchProbe(UnitSim& sim, char address, const TouchProbe& probe) {
    auto state = std::make_shared<TouchProbeState>();
    state->outOfRange = probe.outOfRange;
    // The callback holds its own copy of the probe, so later changes to the caller's pieces do not
    // reach it.
    FollowInput(sim, address, probe.input, probe.activeLevel, [probe, state](const Unit& u, long double) {
        const int64_t x = u.ip.Place(0), y = u.ip.Place(1), z = u.ip.Place(2);
        state->deepestMm = std::max(state->deepestMm, BallDepth(probe, x, y, z));
        return BallMeets(probe, x, y, z);
    }, true);
    FollowInput(sim, address, probe.receiverInput, probe.activeLevel,
                [state](const Unit&, long double) { return state->outOfRange; });
    return state;
}

bool ParseTouchProbe(const std::string& text, TouchProbe& out) {
    TouchProbe p;
    double dia = 0, kx = 0, ky = 0, kz = 0;
    char level[8] = {};
    const int n = std::sscanf(text.c_str(), "%lf:%lf,%lf,%lf:%7s", &dia, &kx, &ky, &kz, level);
    // The steps per mm are divisors later, so they must be above 0; a ball of diameter 0 is
    // accepted as a point.
    if (n < 4 || dia < 0 || kx <= 0 || ky <= 0 || kz <= 0) return false;
    if (n == 5 && std::string(level) != "low") return false;
    p.ballDiaMm = dia;
    p.stepsPerMm = {kx, ky, kz};
    p.activeLevel = n < 5;
    // The text carries neither of these, so they survive from out; the input numbers return to
    // their defaults.
    p.pieces = out.pieces;
    p.outOfRange = out.outOfRange;
    out = p;
    return true;
}

bool ParseWorkpiece(const std::string& text, Workpiece& out) {
    Workpiece w;
    long long v[8] = {};
    long long holeBottom = 0;
    double r = 0;
    if (text.rfind("box:", 0) == 0) {
        if (std::sscanf(text.c_str() + 4, "%lld,%lld,%lld,%lld,%lld,%lld", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6)
            return false;
        w.kind = Workpiece::Box;
    } else if (text.rfind("hole:", 0) == 0) {
        if (std::sscanf(text.c_str() + 5, "%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lld,%lf,%lld", &v[0], &v[1], &v[2],
                        &v[3], &v[4], &v[5], &v[6], &v[7], &r, &holeBottom) != 10)
            return false;
        w.kind = Workpiece::Hole;
        w.holeBottom = holeBottom;
        w.cx = v[6], w.cy = v[7];
    } else if (text.rfind("boss:", 0) == 0) {
        // Fills the same slots as the other forms, so top and bottom are v[4] and v[5] for each
        // kind.
        if (std::sscanf(text.c_str() + 5, "%lld,%lld,%lf,%lld,%lld", &v[6], &v[7], &r, &v[4], &v[5]) != 5) return false;
        w.kind = Workpiece::Boss;
        w.cx = v[6], w.cy = v[7];
    } else {
        return false;
    }
    if (w.kind != Workpiece::Boss) w.x0 = v[0], w.x1 = v[1], w.y0 = v[2], w.y1 = v[3];
    w.top = v[4], w.bottom = v[5];
    w.radiusMm = r;
    // Heights count downwards, so top may not exceed bottom; equal bounds pass, as do a boss's
    // unused extents, which stay 0.
    if (w.top > w.bottom || w.x0 > w.x1 || w.y0 > w.y1 || r < 0) return false;
    out = w;
    return true;
}

}  // namespace tolvex::sim
