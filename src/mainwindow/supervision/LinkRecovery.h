#pragma once
#include <cstdint>

namespace tolvex {

// The idle supervision's part in a lost link (comm/link/LinkLoss.h): the
// state line shows it, and where the hot-plug watch is on (YkcDetect) the
// start-up's connect is tried again every kReconnectEveryMs while the
// program is idle; once it holds, the units are set up as at the start
// (SetUpUnitsAgain), and, unless that found another unit on the port, the
// operator is asked for homing, as at the start. Without the watch the line and the refusals tell the
// operator to start the program again.
constexpr uint64_t kReconnectEveryMs = 3000;

// One tick of the supervision while the link is not open and the program
// idle, whatever window has the focus.
void ServeLostLink();

// The idle window's watch over an open link while the input pass stands
// still (the main window without the focus): the main unit is asked
// quietly ("?"); a closed connection or a unit silent twice is a lost link,
// shown on the state line at once.
void WatchOpenLink();

// After the idle poll of the inputs failed: a main unit that stays silent
// is a lost link (CheckSilentMainUnit); `failedNow` says a final failure of
// the link came during the poll.
void CheckLinkAfterPoll(bool failedNow);

// Forgets the last attempt's time and the line shown (ResetRunState).
void ResetLinkRecovery();

}  // namespace tolvex
