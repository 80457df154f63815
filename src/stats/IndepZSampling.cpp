/*
 * Turns successive position readings into speed samples kept in a ring inside the statistics
 * record. The call without arguments runs the installed sampler; the other overload stores one
 * reading, works out its speed against the entry before it and moves the index on.
 */
#include "stats/IndepZSampling.h"

#include <cmath>
#include <utility>

#include "base/Numbers.h"
#include "base/Operator.h"

namespace tolvex {
namespace {

// A static inside the function is constructed on first use, so installing a sampler does not
// depend on the initialisation order of other files.
std::function<void()>& Sampler() {
    static std::function<void()> sampler;
    return sampler;
}

// Within 9 % of a configured speed the measurement is taken to be that speed.
long double SnapTo(long double v, long double s) { return v > 0.91L * s && v < 1.09L * s ? s : v; }

}  // namespace

void RecordIndepZSample() {
    if (Sampler()) Sampler()();
}

void InstallIndepZSampler(std::function<void()> sampler) { Sampler() = std::move(sampler); }

void RecordIndepZSample(TRstatistic& r, const TIndepZReading& in) {
    if (!r.UseIndepZStat || r.IndepZSamples.empty()) return;
    const size_t n = r.IndepZSamples.size();
    // An index outside the ring, negative or past a ring that is now shorter, starts again at
    // entry 0.
    size_t index = r.IndepZIndex >= 0 && static_cast<size_t>(r.IndepZIndex) < n ? static_cast<size_t>(r.IndepZIndex) : 0;
    TIndepZSample& s = r.IndepZSamples[index];
    s.Time = static_cast<int64_t>(in.nowMs);
    s.Dir = in.dir;
    s.InCont = in.inCont;
    s.InCal = in.inCal;
    s.Torchon = in.torchOn;
    s.Pos = in.pos;
    long double dt = 0, dv = 0;
    const TIndepZSample* previous = index > 0 ? &r.IndepZSamples[index - 1] : nullptr;
    if (previous) {
        dt = static_cast<long double>(s.Time - previous->Time);
        // The factor 1000 turns a change per millisecond into one per second: 0.05 in 10 ms gives
        // 50 / 10 = 5.
        dv = (s.Pos - previous->Pos) * 1000;
    }
    // Without the multiplier command no multiplier applies: the set speed is
    // the regulation's start speed itself.
    if (in.useMult) s.SpeedSet = in.mulCmd ? in.regStart * (in.multPercent / 100) : in.regStart;
    // Two samples in the same millisecond would divide by zero, so the previous speed is repeated
    // instead.
    if (dt > 0) {
        long double v = std::fabs(dv / dt);
        // With a configured speed of 100, a measured 95 becomes 100. Each step works on the last
        // result, so where ranges overlap the later speed wins; a speed of 0 matches nothing.
        for (long double speed : {in.vMax, in.regStart, in.regMax, in.vCal}) v = SnapTo(v, speed);
        s.SpeedCalc = v;
    } else if (previous) {
        s.SpeedCalc = previous->SpeedCalc;
    }
    if (in.plasmaPanelShown) Op().Show(Display::PlasmaSpeed, FormatFixed1(s.SpeedCalc) + " (mm/s)");
    r.IndepZIndex = static_cast<int32_t>(index + 1 == n ? 0 : index + 1);
}

}  // namespace tolvex
