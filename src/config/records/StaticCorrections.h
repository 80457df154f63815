#pragma once
#include <array>

namespace tolvex {

// The static length correction of a tool and its second correction value.
struct TStaticCorrection {
    long double Length = 0;
    long double Second = 0;
};

// Tools 1..64 (entry 0 unused).
using TStaticCorrections = std::array<TStaticCorrection, 65>;
extern TStaticCorrections StaticCorrections;

}  // namespace tolvex
