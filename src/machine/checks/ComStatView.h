#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// What the communication statistics window (TComStatDialog) shows, as texts
// ready to stand in its labels; the form only puts them in place.

// The window opens: the start-up's timing-test results and the unit addresses.
struct TComStatTimings {
    std::array<std::string, 3> positionUnits;      // "Ip1 (adr:0)" .. Ip3
    std::array<std::string, 3> positionResponses;  // their position reads' response times
    std::array<std::string, 3> analogUnits;        // "AIO1 (adr:6)" .. AIO3
    std::array<std::string, 3> analogResponses;    // their analog reads' response times
    std::string detectTime;                        // the longest unit detection
    std::string maxLinkLoad;
};

// One refresh: the link's totals, the rates since the last refresh, the
// command indexes and the polling timers.
struct TComStatCounters {
    std::string errors;
    std::string repaired;
    std::string packets;
    std::string commandsPerSecond;
    std::string charsPerSecond;
    std::string packetsPerSecond;
    std::string gcodesPerSecond;
    std::string unitCommandIndex;     // Ip1's status ("Index Com (YKC)")
    std::string programCommandIndex;  // the program's ("Index Com (SW)")
    std::string buttonsTimerMs;
    std::string passTimerMs;
    std::string intervalTimerMs;
    std::string pollTimer;  // "On" or "Off"
};

constexpr int ComStatIntervalMs = 200;

TComStatTimings ComStatShowTexts();
// One refresh at clock `nowMs`: Ip1's status is read unless packets are
// active, the totals and the rates since the last refresh are formed, the
// counts since then are cleared and counting is switched on.
TComStatCounters ComStatRefreshTexts(uint64_t nowMs, bool pollTimerOn);
// Before its first refresh the window gives the focus back to the main window.
bool ComStatGivesFocusBack();
// The window closes: counting stops.
void ComStatClosed();

}  // namespace tolvex
