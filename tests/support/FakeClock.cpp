/*
 * Puts itself in as the clock source for its lifetime, resetting the tick counter at both ends.
 */
#include "support/FakeClock.h"

namespace tolvex::test {

FakeClock::FakeClock(uint32_t start, uint32_t stepPerReading) : now_(start), step_(stepPerReading) {
    ResetTickCounter();
    SetClockSource(this);
}

FakeClock::~FakeClock() {
    SetClockSource(nullptr);
    ResetTickCounter();
}

uint32_t FakeClock::NowMs32() {
    // The step counts from the next reading: start 1000 with step 5 reads 1000, then 1005.
    uint32_t reading = now_;
    now_ += step_;
    return reading;
}

}  // namespace tolvex::test
