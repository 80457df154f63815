#pragma once
#include <cstdint>

namespace tolvex {

// How long a machine that works normally may still be moving after it was
// told to stop (a halt, an interrupt, the end of a move): the longest
// deceleration from the fastest axis speed of any interpolator, plus 10 s.
// Answers that show the axes still moving or the unit still busy are no
// failures; a wait for them ends at this bound.
uint64_t SettleBoundMs();

// Pause before asking again a unit whose axes still move.
constexpr uint32_t kStillMovingPauseMs = 5;

// The time since a wait started, against SettleBoundMs.
class SettleTimer {
public:
    SettleTimer();
    void Restart();
    bool Over() const;

private:
    uint64_t start_ = 0;
};

}  // namespace tolvex
