#pragma once
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Clock.h"

namespace tolvex::test {

// Real time for the link's reads, which wait for the simulator's answers, but
// sleeps that return at once and are recorded: a test sees every pause the
// code asked for without spending it.
//
// Standing on far ends of the link (each tells whether it has dealt with
// every line written to it), the real time counts only while they all have:
// a loaded machine that is slow to carry a line and its answer lets no
// time-out run out, and only an answer held back (or never given) is waited
// for the program's whole time-out. Other threads (the simulator's, which
// keeps its units on this clock) then see the program's last reading.
class SleepRecorder final : public ClockSource {
public:
    SleepRecorder() : owner_(std::this_thread::get_id()), start_(std::chrono::steady_clock::now()) {
        ResetTickCounter();
        SetClockSource(this);
    }
    explicit SleepRecorder(std::function<bool()> settled) : SleepRecorder() { StandOn(std::move(settled)); }
    ~SleepRecorder() override {
        SetClockSource(nullptr);
        ResetTickCounter();
    }
    SleepRecorder(const SleepRecorder&) = delete;
    SleepRecorder& operator=(const SleepRecorder&) = delete;

    uint32_t NowMs32() override {
        if (!standing_) {
            const int64_t real = frozen_ ? frozenMs_.load() : RealMs();
            return static_cast<uint32_t>(1000 + real + static_cast<int64_t>(slept_.load()));
        }
        if (std::this_thread::get_id() != owner_) return reading_;
        const int64_t real = RealMs();
        if (!frozen_ && FarEndsSettled()) running_ += real - lastReal_;
        lastReal_ = real;
        reading_ = static_cast<uint32_t>(1000 + running_ + static_cast<int64_t>(slept_.load()));
        return reading_;
    }
    void SleepMs(uint32_t ms) override {
        sleeps.push_back(ms);
        slept_ += ms;
    }

    // One more far end to stand on (the test's thread only). The clock goes
    // on from its reading.
    void StandOn(std::function<bool()> settled) {
        if (!standing_) {
            const int64_t real = frozen_ ? frozenMs_.load() : RealMs();
            running_ = real;
            lastReal_ = RealMs();
            reading_ = static_cast<uint32_t>(1000 + real + static_cast<int64_t>(slept_.load()));
        }
        farEnds_.push_back(std::move(settled));
        standing_ = true;
    }
    // A read that finds nothing to take while the far ends have dealt with
    // every line can only end in its time-out, or when an answer they hold
    // back comes due on their clock (this one): such a wait passes on this
    // clock at once, up to that moment. `dueIn` tells the far end's ms until
    // its next held-back answer (infinity: none), `wake` lets it send what
    // came due. Real waits remain only while a line or answer is on its way.
    void PassIdleWaits(std::function<double()> dueIn, std::function<void()> wake) {
        dueIn_ = std::move(dueIn);
        wake_ = std::move(wake);
    }

    int WaitForInput(int fd, int ms) override {
        if (!dueIn_ || !standing_ || ms <= 0 || std::this_thread::get_id() != owner_)
            return ClockSource::WaitForInput(fd, ms);
        int left = ms;
        for (;;) {
            const int ready = ClockSource::WaitForInput(fd, 0);
            if (ready != 0 || left <= 0) return ready;
            const bool settled = FarEndsSettled();
            const double due = settled ? dueIn_() : 0;
            if (!settled || due <= 0) {
                // On its way, or due and not yet sent: this clock stands meanwhile.
                if (settled) wake_();
                const int got = ClockSource::WaitForInput(fd, 1);
                if (got != 0) return got;
                continue;
            }
            const int step = std::isinf(due) ? left : std::min(left, static_cast<int>(std::ceil(due)));
            left -= step;
            slept_ += static_cast<uint64_t>(step);
            NowMs32();
            wake_();
        }
    }

    // Real time counts again whatever the far ends do: for a test whose
    // simulated machine must move while the program only exchanges lines
    // (it paces its busy waits by them), not by sleeps.
    void RunFree() {
        standing_ = false;
        farEnds_.clear();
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
    bool FarEndsSettled() const {
        for (const auto& settled : farEnds_)
            if (!settled()) return false;
        return true;
    }

    std::thread::id owner_;
    std::chrono::steady_clock::time_point start_;
    std::atomic<bool> frozen_{false};
    std::atomic<int64_t> frozenMs_{0};
    // Read by the simulator's thread too (its units run on this clock).
    std::atomic<uint64_t> slept_{0};
    std::vector<std::function<bool()>> farEnds_;
    std::function<double()> dueIn_;
    std::function<void()> wake_;
    std::atomic<bool> standing_{false};
    int64_t lastReal_ = 0;
    int64_t running_ = 0;
    std::atomic<uint32_t> reading_{1000};
};

}  // namespace tolvex::test
