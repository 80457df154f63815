/*
 * Holds the homing statistics of both interpolators and shifts their histories.
 */
#include "machine/HomingStats.h"

#include <cstddef>

namespace tolvex {

THomingStats HomingStatsIp1;
THomingStats HomingStatsIp2;

void ShiftHomingHistory(THomingStats& s, int keep) {
    // A keep of zero or less counts as 1, so the newest entry survives the trimming.
    const size_t n = keep > 0 ? static_cast<size_t>(keep) : 1;
    s.DistHist.push_front(AxisPos4{8888, 8888, 8888, 8888});
    s.SumHist.push_front(s.Sums);
    while (s.DistHist.size() > n) s.DistHist.pop_back();
    while (s.SumHist.size() > n) s.SumHist.pop_back();
}

}  // namespace tolvex
