#pragma once
#include <cstdint>

namespace tolvex {

// The communication statistics shown by the statistics window: totals of
// failed and repaired exchanges and packets, and the counts since its last
// refresh, kept only while the window has switched counting on.
struct TComStats {
    uint8_t Enable = 0;
    int32_t ErrCnt = 0;
    int32_t RprCnt = 0;
    int32_t PacksCnt = 0;
    int32_t CmdCnt = 0;
    int32_t CharCnt = 0;
    int32_t PackSpdCnt = 0;
    int32_t GcodeCnt = 0;
    long double MaxLinkLoad = 0;
    int64_t TimerButtonsMs = 0;
    int64_t TimerPassMs = 0;
    int64_t TimerIntervalMs = 0;
    int32_t PositionResponse[3] = {0, 0, 0};
    int32_t AnalogResponse[3] = {0, 0, 0};
    int64_t DetectTime = 0;
    uint64_t LastRefreshMs = 0;  // clock of the window's last refresh
};

extern TComStats ComStats;

}  // namespace tolvex
