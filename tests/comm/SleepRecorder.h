#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/Clock.h"

namespace tolvex::test {

// Real time for the link's reads, which wait for the simulator's answers, but
// sleeps that return at once and are recorded: a test sees every pause the
// code asked for without spending it.
class SleepRecorder final : public ClockSource {
public:
    SleepRecorder() : start_(std::chrono::steady_clock::now()) {
        ResetTickCounter();
        SetClockSource(this);
    }
    ~SleepRecorder() override {
        SetClockSource(nullptr);
        ResetTickCounter();
    }
    SleepRecorder(const SleepRecorder&) = delete;
    SleepRecorder& operator=(const SleepRecorder&) = delete;

    uint32_t NowMs32() override {
        const int64_t real = frozen_ ? frozenMs_.load() : RealMs();
        return static_cast<uint32_t>(1000 + real + static_cast<int64_t>(slept_.load()));
    }
    void SleepMs(uint32_t ms) override {
        sleeps.push_back(ms);
        slept_ += ms;
    }

    // From now on only sleeps move the clock: for a test that measures
    // times, which a loaded machine would otherwise stretch. Nothing may then
    // wait on the clock without sleeping.
    void StopRealTime() {
        frozenMs_ = RealMs();
        frozen_ = true;
    }

    // How many sleeps of exactly `ms` were asked for.
    int Count(uint32_t ms) const {
        int n = 0;
        for (uint32_t s : sleeps) n += s == ms;
        return n;
    }

    std::vector<uint32_t> sleeps;

private:
    int64_t RealMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
    }

    std::chrono::steady_clock::time_point start_;
    std::atomic<bool> frozen_{false};
    std::atomic<int64_t> frozenMs_{0};
    // Read by the simulator's thread too (its units run on this clock).
    std::atomic<uint64_t> slept_{0};
};

}  // namespace tolvex::test
