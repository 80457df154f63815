#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tolvex {

// What the communication statistics window (TComStatDialog) shows, label by
// label (object name, text); the form only puts the texts in place.
using LabelTexts = std::vector<std::pair<std::string, std::string>>;

constexpr int ComStatIntervalMs = 200;

// The window opens: the timing-test results and the unit addresses.
LabelTexts ComStatShowTexts();
// One refresh at clock `nowMs`: Ip1's status is read unless packets are
// active, the totals and the rates since the last refresh are formed, the
// counts since then are cleared and counting is switched on.
LabelTexts ComStatRefreshTexts(uint64_t nowMs, bool pollTimerOn);
// Before its first refresh the window gives the focus back to the main window.
bool ComStatGivesFocusBack();
// The window closes: counting stops.
void ComStatClosed();

}  // namespace tolvex
