#include "platform/WallClock.h"

#include <chrono>
#include <ctime>

namespace tolvex {
namespace {

LocalDateTime RealLocalNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    // Every log line reads the clock, and the conversion to local time costs
    // more than the rest of a line: it is done once a second.
    thread_local std::time_t lastT = -1;
    thread_local std::tm local{};
    if (t != lastT) {
        localtime_r(&t, &local);
        lastT = t;
    }
    LocalDateTime result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    // A leap second is shown as the last ordinary one.
    result.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    result.ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return result;
}

LocalNowSource current = nullptr;

}  // namespace

LocalDateTime LocalNow() { return current ? current() : RealLocalNow(); }

void SetLocalNowSource(LocalNowSource source) { current = source; }

}  // namespace tolvex
