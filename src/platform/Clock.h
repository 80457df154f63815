#pragma once
#include <cstdint>

namespace tolvex {

// Where the program's time comes from. The real source reads the monotonic
// clock; tests install a fake so that waits and time-outs run instantly.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    // A 32-bit millisecond reading that wraps like a system tick counter.
    virtual uint32_t NowMs32() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
    // Waits at most `ms` for `fd` to have something to read, as poll(2)
    // does: its events, 0 when none came, -1 on an error (errno set). A
    // test's clock may let a wait for what cannot come pass on its own time.
    virtual int WaitForInput(int fd, int ms);
};

// nullptr puts the real clock back.
void SetClockSource(ClockSource* source);
ClockSource& Clock();

// 64-bit milliseconds: the wrap counter above the 32-bit reading. Correct as
// long as it is read at least once per wrap period (about 49.7 days).
uint64_t GetTickCount64ms();
void SleepMs(uint32_t ms);
// The reads of the links wait here for their devices (see ClockSource).
int WaitForInput(int fd, int ms);
// A sleep whose length is a setting: nothing for 0 or less.
void SleepPositiveMs(int32_t ms);

// Forgets the remembered reading and the wrap count (tests only).
void ResetTickCounter();

}  // namespace tolvex
