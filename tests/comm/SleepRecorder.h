#pragma once
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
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
        const int64_t real = frozen_ ? frozenMs_.load() : RealMs() - Held();
        return static_cast<uint32_t>(1000 + real + static_cast<int64_t>(slept_.load()));
    }

    // Real time does not count while a peer served in a thread of the test
    // owes an answer: a loaded machine may run that thread late, which must
    // not pass for a peer that stays silent. `owing` gives nothing while the
    // peer owes, else when it last finished what it owed. Empty: all counts.
    using Owing = std::function<std::optional<std::chrono::steady_clock::time_point>()>;
    void HoldWhile(Owing owing) {
        std::lock_guard<std::mutex> lock(holdMutex_);
        owing_ = std::move(owing);
        lastReal_ = RealMs();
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

    // The real time that did not count, brought up to date at each reading:
    // since the last one, up to now while the peer owes, else up to when it
    // finished (the reader may have been the one run late).
    int64_t Held() {
        std::lock_guard<std::mutex> lock(holdMutex_);
        const int64_t real = RealMs();
        if (owing_) {
            const auto done = owing_();
            const int64_t until =
                done ? std::chrono::duration_cast<std::chrono::milliseconds>(*done - start_).count() : real;
            if (until > lastReal_) held_ += std::min(until, real) - lastReal_;
        }
        lastReal_ = real;
        return held_;
    }

    std::chrono::steady_clock::time_point start_;
    std::mutex holdMutex_;
    Owing owing_;
    int64_t lastReal_ = 0;
    int64_t held_ = 0;
    std::atomic<bool> frozen_{false};
    std::atomic<int64_t> frozenMs_{0};
    // Read by the simulator's thread too (its units run on this clock).
    std::atomic<uint64_t> slept_{0};
};

}  // namespace tolvex::test
