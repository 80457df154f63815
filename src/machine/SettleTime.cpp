#include "machine/SettleTime.h"

#include <algorithm>
#include <cmath>

#include "config/Glob.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

constexpr uint64_t kBeyondDecelerationMs = 10000;
// A mistyped acceleration (0.001) must not make the wait endless in practice.
constexpr long double kLongestDecelerationMs = 600000;

// The slower of an interpolator's two accelerations (mm/s²); 0 when neither is set.
long double SlowerAcceleration(int ip) {
    const long double a = Glob.Akcelerace[ip];
    const long double g0 = Glob.AkceleraceG0[ip];
    if (a > 0 && g0 > 0) return std::min(a, g0);
    return std::max<long double>({a, g0, 0});
}

long double FastestAxis(const Axis4& speeds) {
    long double v = 0;
    for (long double s : speeds) v = std::max(v, s);
    return v;
}

}  // namespace

uint64_t SettleBoundMs() {
    const Axis4* speeds[3] = {&Glob.AxisMaxSpeedIp1, &Glob.AxisMaxSpeedIp2, &Glob.AxisMaxSpeedIp3};
    long double longest = 0;
    for (int ip = 0; ip < 3; ++ip) {
        const long double a = SlowerAcceleration(ip);
        if (a <= 0) continue;
        longest = std::max(longest, 1000 * FastestAxis(*speeds[ip]) / a);
    }
    return kBeyondDecelerationMs + static_cast<uint64_t>(std::ceil(std::min(longest, kLongestDecelerationMs)));
}

SettleTimer::SettleTimer() { Restart(); }

void SettleTimer::Restart() { start_ = GetTickCount64ms(); }

// The bound is worked out only when asked: nearly every wait ends at its
// first answer, and the settings it reads do not change during one.
bool SettleTimer::Over() const { return GetTickCount64ms() - start_ > SettleBoundMs(); }

}  // namespace tolvex
