#pragma once
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "job/geometry/Entities.h"

namespace tolvex {

// The offset workload: a closed wavy ring of straight segments of at least
// 0.08 mm, a wave of amplitude 0.5 mm every 20 segments. Crests and troughs
// are sharper than the offset distance, so the offset forms a small loop at
// every wave on either side, and every segment is longer than the offset's
// merge step (a fifth of the distance in X and in Y), so all are offset.
constexpr long double WavyOffsetDistance = 0.2L;

struct WavyOutlineDeleter {
    void operator()(PlineEntity* p) const { FreeEntity(p); }
};

inline std::unique_ptr<PlineEntity, WavyOutlineDeleter> WavyOutline(int segments) {
    constexpr long double kPi = std::numbers::pi_v<long double>;
    constexpr long double kStep = 0.08L, kAmplitude = 0.5L;
    constexpr int kSegmentsPerWave = 20;
    const long double radius = segments * kStep / (2 * kPi);
    const long double waves = static_cast<long double>(segments / kSegmentsPerWave);
    auto at = [&](int i) {
        const long double t = 2 * kPi * i / segments;
        const long double r = radius + kAmplitude * std::sin(waves * t);
        return PlineSegment{0, r * std::cos(t), r * std::sin(t)};
    };
    PlineEntity* p = NewPlineEntity(segments, 1);
    const PlineSegment start = at(0);
    p->Start = {start.x, start.y};
    for (int i = 1; i < segments; ++i) p->Segments()[i - 1] = at(i);
    p->Segments()[segments - 1] = start;
    return std::unique_ptr<PlineEntity, WavyOutlineDeleter>(p);
}

}  // namespace tolvex
