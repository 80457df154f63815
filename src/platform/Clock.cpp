/*
 * Supplies the program's time through one replaceable source: readings, sleeps and waits all go to
 * the object that current points at. GetTickCount64ms extends the 32-bit reading with a count of
 * its wraps, kept under tickLock.
 */
#include "platform/Clock.h"

#include <poll.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace tolvex {
namespace {

class SteadyClock final : public ClockSource {
public:
    uint32_t NowMs32() override {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        // The cast drops the high bits, which is what makes the reading wrap.
        return static_cast<uint32_t>(ms.count());
    }
    void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SteadyClock steadyClock;
ClockSource* current = &steadyClock;

// The reading and the wrap count change together: one lock makes them one step.
std::mutex tickLock;
uint32_t lastReading = 0;
uint32_t wrapCount = 0;

}  // namespace

int ClockSource::WaitForInput(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    // A negative time would make poll wait without end, so it becomes 0.
    const int ready = poll(&p, 1, ms < 0 ? 0 : ms);
    return ready <= 0 ? ready : p.revents;
}

// Only the pointer is kept, so the source must outlive its use.
void SetClockSource(ClockSource* source) { current = source ? source : &steadyClock; }

ClockSource& Clock() { return *current; }

uint64_t GetTickCount64ms() {
    std::lock_guard<std::mutex> guard(tickLock);
    uint32_t reading = current->NowMs32();
    // A reading below the last one means a wrap: 4294967290 followed by 4 counts one and gives
    // 4294967300.
    if (reading < lastReading) ++wrapCount;
    lastReading = reading;
    return (static_cast<uint64_t>(wrapCount) << 32) | reading;
}

void SleepMs(uint32_t ms) { current->SleepMs(ms); }

int WaitForInput(int fd, int ms) { return current->WaitForInput(fd, ms); }

void SleepPositiveMs(int32_t ms) {
    if (ms > 0) current->SleepMs(static_cast<uint32_t>(ms));
}

void ResetTickCounter() {
    std::lock_guard<std::mutex> guard(tickLock);
    lastReading = 0;
    wrapCount = 0;
}

}  // namespace tolvex
