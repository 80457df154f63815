/*
 * Turns the link statistics into label texts for a window. Opening gives the stored timing results
 * once; each refresh then gives totals and rates and starts a new counting period. ComStats holds
 * the shared state: its Enable flag is set by a refresh and cleared on closing, which also tells
 * whether the window has had its first refresh.
 */
#include "machine/checks/ComStatView.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "comm/link/ComStats.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "config/Glob.h"
#include "machine/InputWords.h"
#include "machine/Positions.h"
#include "machine/moves/PositionReadback.h"

namespace tolvex {
namespace {

std::string Adr(const char* unit, char address) { return std::string(unit) + " (adr:" + std::string(1, address) + ")"; }

}  // namespace

TComStatTimings ComStatShowTexts() {
    Log.AddSysLog("Sys:ComStatDg Open");
    TComStatTimings t;
    for (size_t i = 0; i < 3; ++i) {
        t.positionResponses[i] = std::to_string(ComStats.PositionResponse[i]);
        t.analogResponses[i] = std::to_string(ComStats.AnalogResponse[i]);
    }
    t.positionUnits = {Adr("Ip1", Glob.IpAdr), Adr("Ip2", Glob.Ip2Adr), Adr("Ip3", Glob.Ip3Adr)};
    // AIO units are numbered from 1, the array from 0: AIO3 goes to index 2.
    for (int aio = 1; aio <= 3; ++aio)
        t.analogUnits[static_cast<size_t>(aio - 1)] = Adr(("AIO" + std::to_string(aio)).c_str(), AioAddress(aio));
    t.detectTime = std::to_string(ComStats.DetectTime);
    t.maxLinkLoad = FormatFixed3(ComStats.MaxLinkLoad);
    return t;
}

TComStatCounters ComStatRefreshTexts(uint64_t nowMs, bool pollTimerOn) {
    // Read before the texts are formed, so the unit's command index is fresh; while packets are
    // active the last known status is shown.
    if (!PacketsActive) ReadStatusIp1();
    // A refresh in the same millisecond as the last one counts as one millisecond.
    const uint64_t elapsed = nowMs > ComStats.LastRefreshMs ? nowMs - ComStats.LastRefreshMs : 1;
    // Rates are counts divided by this time: 40 commands in 200 ms give 40 / 0.2 = 200 per second.
    const long double s = static_cast<long double>(elapsed) / 1000;
    TComStatCounters t;
    t.errors = std::to_string(ComStats.ErrCnt);
    t.repaired = std::to_string(ComStats.RprCnt);
    t.packets = std::to_string(ComStats.PacksCnt);
    t.commandsPerSecond = FormatFixed3(ComStats.CmdCnt / s);
    t.charsPerSecond = FormatFixed3(ComStats.CharCnt / s);
    t.packetsPerSecond = FormatFixed3(ComStats.PackSpdCnt / s);
    t.gcodesPerSecond = FormatFixed3(ComStats.GcodeCnt / s);
    t.unitCommandIndex = std::to_string(StatusIp1);
    t.programCommandIndex = std::to_string(CmdIndex);
    t.buttonsTimerMs = std::to_string(ComStats.TimerButtonsMs);
    t.passTimerMs = std::to_string(ComStats.TimerPassMs);
    t.intervalTimerMs = std::to_string(ComStats.TimerIntervalMs);
    t.pollTimer = pollTimerOn ? "On" : "Off";
    // Cleared together with the new time stamp below; clearing one without the other would make
    // the next rates wrong. The error, repair and packet totals keep growing.
    ComStats.CmdCnt = ComStats.CharCnt = ComStats.GcodeCnt = ComStats.PackSpdCnt = 0;
    ComStats.LastRefreshMs = nowMs;
    ComStats.Enable = 1;
    return t;
}

bool ComStatGivesFocusBack() { return !ComStats.Enable; }

void ComStatClosed() {
    Log.AddSysLog("Sys:ComStatDg Close");
    ComStats.Enable = 0;
}

}  // namespace tolvex
