#pragma once

#include <cmath>
#include <numbers>

#include "job/view/PathBuffers.h"

namespace tolvex::test {

// Rows of trochoidal loops as a pocket's pass cuts them into the open
// layer's feed, at Z -1: each loop a circle of radius 1.5 mm in 32 chords
// of about 0.3 mm, loops 0.5 mm apart, rows 10 mm apart. Too many short
// moves for a moving frame to thin, the load the coarse squares are for.
inline void AddTrochoidRows(int rows, int loops) {
    const long double turn = 2 * std::numbers::pi_v<long double>;
    for (int row = 0; row < rows; ++row)
        for (int loop = 0; loop < loops; ++loop)
            for (int k = 0; k <= 32; ++k) {
                const long double a = turn * k / 32;
                PathsAddFeed({loop * 0.5L + 1.5L * std::cos(a), row * 10 + 1.5L + 1.5L * std::sin(a), -1, 0});
            }
}

}  // namespace tolvex::test
