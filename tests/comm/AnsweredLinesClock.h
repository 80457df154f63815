#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

#include "platform/Clock.h"
#include "unitsim/SimServer.h"

namespace tolvex::test {

// The program's clock stands while the far end of the link has not yet dealt
// with every line the program wrote, and otherwise runs with the wall clock
// slowed `slowdown` times: a loaded machine that is slow to carry a line and
// its answer lets no time-out run out, and only an answer the far end holds
// back (or never gives) is waited for the program's whole time-out. Sleeps
// are spent on the clock only; Advance moves it on. Other threads (the
// simulator's, which keeps its units on the program's clock) see the last
// reading the program made.
class AnsweredLinesClock final : public ClockSource {
public:
    explicit AnsweredLinesClock(std::function<bool()> settled, int slowdown = 1)
        : settled_(std::move(settled)), slowdown_(slowdown), owner_(std::this_thread::get_id()), lastReal_(RealMs()) {
        ResetTickCounter();
        SetClockSource(this);
    }
    // The units served by `server`.
    explicit AnsweredLinesClock(sim::SimServer& server, int slowdown = 1)
        : AnsweredLinesClock([&server] { return server.Settled(); }, slowdown) {}
    ~AnsweredLinesClock() override {
        SetClockSource(nullptr);
        ResetTickCounter();
    }
    AnsweredLinesClock(const AnsweredLinesClock&) = delete;
    AnsweredLinesClock& operator=(const AnsweredLinesClock&) = delete;

    uint32_t NowMs32() override {
        if (std::this_thread::get_id() != owner_) return reading_;
        const int64_t real = RealMs();
        // Only a gap settled at both of its ends counts: the far end may have
        // settled at any moment of a gap that began unsettled, and a thread
        // held off the processor for long right after that must not spend
        // the whole gap on a time-out the far end already answered.
        const bool settled = settled_();
        if (settled && wasSettled_) running_ += real - lastReal_;
        wasSettled_ = settled;
        lastReal_ = real;
        reading_ = static_cast<uint32_t>(1000 + running_ / slowdown_ + offset_);
        return reading_;
    }
    void SleepMs(uint32_t ms) override { offset_ += ms; }
    void Advance(int64_t ms) { offset_ += ms; }

private:
    static int64_t RealMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    std::function<bool()> settled_;
    int64_t slowdown_;
    std::thread::id owner_;
    int64_t lastReal_;
    int64_t running_ = 0;
    bool wasSettled_ = true;
    int64_t offset_ = 0;
    std::atomic<uint32_t> reading_{1000};
};

}  // namespace tolvex::test
