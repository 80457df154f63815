#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace tolvex::sim {

// The move blocks an interpolator holds: the running one first. Time is the
// unit's own: it moves on by `msPerLine` with every line the unit receives,
// so a move lasts as many exchanges as its length at the commanded speed
// asks for, whatever the test's clock does.
struct MoveState {
    struct Block {
        std::array<int64_t, 4> delta{};  // steps as the unit counts them
        std::array<int64_t, 4> from{};   // counters when the block started
        long double durationMs = 0;
        long double elapsedMs = 0;
        bool started = false;
    };
    std::deque<Block> buffer;
    int capacity = 1;           // blocks held, the running one included; busy when full
    int msPerLine = 5;
    long double clockMs = 0;    // the unit's own time so far
    int64_t speed = 1000;       // last "V", steps per second of the longest axis
    int64_t bValue = 0;         // last "B"
    std::vector<std::string> blocks;  // every accepted block as received ("L0,0,-250")
};

}  // namespace tolvex::sim
