#pragma once

namespace tolvex {

// The program-wide activity mode: -1 start-up, 0 idle, then the numbered
// activities (2 jog, 3 hand wheel, 4 coordinate drilling, 17 homing of Ip1,
// 18 parking, 19 interrupt handling, 24 service dialog ...). Key handlers and
// timers act only in their own mode.
extern int UiMode;

// Start-up progress: both stay false until the start-up sequence has run.
extern bool StartupDone;
extern bool InitEndDone;

// Machine-lock conditions found by the resource checks of the main block.
extern bool RamOk;
extern bool DiskOk;

// Feed and spindle override factors (1.0 = 100 %).
extern long double FeedOverride;
extern long double SpindleOverride;

}  // namespace tolvex
