#pragma once
#include <cstdint>

#include "platform/Clock.h"

namespace tolvex::test {

// A clock that moves only when slept on (and, optionally, a little on every
// reading), installed for the lifetime of the object. Waits and time-outs
// then run instantly and the same way every time.
class FakeClock final : public ClockSource {
public:
    explicit FakeClock(uint32_t start = 1000, uint32_t stepPerReading = 0);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    uint32_t NowMs32() override;
    void SleepMs(uint32_t ms) override { now_ += ms; }

    void Advance(uint32_t ms) { now_ += ms; }
    void Set(uint32_t ms) { now_ = ms; }
    uint32_t Now() const { return now_; }

private:
    uint32_t now_;
    uint32_t step_;
};

}  // namespace tolvex::test
