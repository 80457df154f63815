#pragma once
#include <cstdint>
#include <deque>

#include "machine/AxisTypes.h"

namespace tolvex {

// Homing statistics of one interpolator: how often it homed, the failures
// per axis, the accumulated measured distances, and the histories of the
// distances and of the sums, newest first. 8888 marks an axis not measured,
// 9999 the axis that failed.
struct THomingStats {
    int64_t RefCnt = 0;
    int64_t Fail[4] = {0, 0, 0, 0};
    AxisPos4 Sums;
    std::deque<AxisPos4> DistHist;
    std::deque<AxisPos4> SumHist;
};
extern THomingStats HomingStatsIp1;
extern THomingStats HomingStatsIp2;

// Both histories move one entry back (at most `keep` entries): a new newest
// distance entry of 8888 and a copy of the current sums.
void ShiftHomingHistory(THomingStats& s, int keep);

}  // namespace tolvex
