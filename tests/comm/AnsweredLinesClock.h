#pragma once
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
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
//
// A far end that stays unsettled for a minute of real time is a fault of
// the test's set-up (a line nobody takes, an answer nobody reads), never a
// slow machine: the clock says why on the error output once and runs on, so
// that the waits end and the test fails with what it saw instead of hanging
// until its run's time-out.
class AnsweredLinesClock final : public ClockSource {
public:
    // `unsettled` says why the far end has not settled, "" when it has.
    explicit AnsweredLinesClock(std::function<std::string()> unsettled, int slowdown = 1)
        : unsettled_(std::move(unsettled)), slowdown_(slowdown), owner_(std::this_thread::get_id()),
          lastReal_(RealMs()) {
        ResetTickCounter();
        SetClockSource(this);
    }
    explicit AnsweredLinesClock(const std::function<bool()>& settled, int slowdown = 1)
        : AnsweredLinesClock([settled] { return settled() ? std::string() : std::string("not settled"); }, slowdown) {}
    // The units served by `server`.
    explicit AnsweredLinesClock(sim::SimServer& server, int slowdown = 1)
        : AnsweredLinesClock(std::function<std::string()>([&server] { return server.Unsettled(); }), slowdown) {}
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
        bool settled = true;
        const std::string why = unsettled_();
        if (why.empty()) {
            unsettledSince_ = -1;
        } else if (unsettledSince_ < 0) {
            unsettledSince_ = real;
            settled = false;
        } else if (real - unsettledSince_ < kGiveUpMs) {
            settled = false;
        } else if (!toldStuck_) {
            toldStuck_ = true;
            std::fprintf(stderr, "test clock: the far end has not settled for %lld s (%s); the clock runs on\n",
                         static_cast<long long>(kGiveUpMs / 1000), why.c_str());
        }
        if (settled && wasSettled_) {
            running_ += real - lastReal_;
        } else if (settled) {
            // A gap that began unsettled counts a little: a window that polls
            // the units on a timer of the wall clock keeps a line in flight at
            // most readings on a loaded machine, and a clock that then never
            // runs holds every wait, the simulated machine's motion among
            // them, for good.
            running_ += std::min<int64_t>(real - lastReal_, kUnsettledGapMs);
        }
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

    static constexpr int64_t kGiveUpMs = 60000;
    static constexpr int64_t kUnsettledGapMs = 5;
    std::function<std::string()> unsettled_;
    int64_t slowdown_;
    std::thread::id owner_;
    int64_t lastReal_;
    int64_t running_ = 0;
    bool wasSettled_ = true;
    int64_t unsettledSince_ = -1;
    bool toldStuck_ = false;
    int64_t offset_ = 0;
    std::atomic<uint32_t> reading_{1000};
};

}  // namespace tolvex::test
