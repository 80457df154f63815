#pragma once

namespace tolvex {

// When the move loops last polled, in the program's milliseconds
// (GetTickCount64ms). Kept between moves, so a block that follows another
// at once does not poll again before the interval is over.
struct TMovePollStamps {
    long double PositionIp1 = 0;
    long double StatusIp1 = 0;
    long double OverridesIp1 = 0;
    long double PositionIp2 = 0;
    long double PositionIp3 = 0;
};

extern TMovePollStamps MovePollStamps;

}  // namespace tolvex
