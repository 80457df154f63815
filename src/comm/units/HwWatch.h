#pragma once
#include <string>

namespace tolvex {

// The hot-plug watch: one position of the cycle of 15 (unit addresses 0..9,
// nothing, tool sensor 1, tool sensor 2, probe, StartStop box) per pass of
// the main window's polling timer; a unit or accessory that came or went is
// reported and taken into or out of the configuration record.

// One step, connect side (only while idle).
void PollHwConnected();
// One step, disconnect side (idle and start-up). The StartStop box counts as
// gone only when it was found missing at its position for more than 3000 ms
// with nothing else missing in between.
void PollHwDisconnected();

// One pass of the polling timer: when the link is open, the program idle, no
// send in progress, no pass running and IntTimerDetect ms have passed since
// the last pass; with YkcDetect both steps at HwPollIndex, then the next
// position. A skipped pass leaves the position as it was.
void HwWatchPass();
// The start-up's part once the main unit answered: with YkcDetect the
// disconnect side over all positions, then InstallHw.
void DetectDisconnectedHw();

// The slot (1..3, 2..3 for interpolators) whose configured address is the
// character; 0 when none.
int AioSlotOfAddress(char address);
int DioSlotOfAddress(char address);
int IpSlotOfAddress(char address);
// The first interpolator model named in the identity ("Ip21" .. "Ip191") as
// its number; 0 when none.
int IpModelOfIdentity(const std::string& identity);

void ResetHwWatch();

}  // namespace tolvex
