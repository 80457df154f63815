#pragma once
#include <array>

namespace tolvex {

// The static length correction of a tool and its second correction value.
struct TStaticCorrection {
    long double Length = 0;
    long double Second = 0;
};

// Tools 1..64 (entry 0 stands for no tool and stays 0).
using TStaticCorrections = std::array<TStaticCorrection, 65>;
// The length relative to the reference tool and the wear.
extern TStaticCorrections StaticCorrections;
// The trigger height last measured for each tool on the fixed sensor (0 = not
// measured) and a second value nothing reads.
extern TStaticCorrections DynamicCorrections;

}  // namespace tolvex
