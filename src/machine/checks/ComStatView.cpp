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

LabelTexts ComStatShowTexts() {
    Log.AddSysLog("Sys:ComStatDg Open");
    LabelTexts t;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        t.emplace_back("LabAktPosResp" + n, std::to_string(ComStats.PositionResponse[i]));
        t.emplace_back("LabAktAioInResp" + n, std::to_string(ComStats.AnalogResponse[i]));
    }
    t.emplace_back("LabPosResp1", Adr("Ip1", Glob.IpAdr));
    t.emplace_back("LabPosResp2", Adr("Ip2", Glob.Ip2Adr));
    t.emplace_back("LabPosResp3", Adr("Ip3", Glob.Ip3Adr));
    for (int aio = 1; aio <= 3; ++aio)
        t.emplace_back("LabAioInResp" + std::to_string(aio), Adr(("AIO" + std::to_string(aio)).c_str(), AioAddress(aio)));
    t.emplace_back("LabAktAdetectTime", std::to_string(ComStats.DetectTime));
    t.emplace_back("LabMaxLoadInfo", FormatFixed3(ComStats.MaxLinkLoad));
    return t;
}

LabelTexts ComStatRefreshTexts(uint64_t nowMs, bool pollTimerOn) {
    if (!PacketsActive) ReadStatusIp1();
    // A refresh in the same millisecond as the last one counts as one millisecond.
    const uint64_t elapsed = nowMs > ComStats.LastRefreshMs ? nowMs - ComStats.LastRefreshMs : 1;
    const long double s = static_cast<long double>(elapsed) / 1000;
    LabelTexts t = {
        {"LabErrCnt", std::to_string(ComStats.ErrCnt)},
        {"LabRprCnt", std::to_string(ComStats.RprCnt)},
        {"LabPacksCnt", std::to_string(ComStats.PacksCnt)},
        {"LabCmdSpd", FormatFixed3(ComStats.CmdCnt / s)},
        {"LabCharSpd", FormatFixed3(ComStats.CharCnt / s)},
        {"LabPacksSpd", FormatFixed3(ComStats.PackSpdCnt / s)},
        {"LabGcodeSpd", FormatFixed3(ComStats.GcodeCnt / s)},
        {"LabIndexComYKC", std::to_string(StatusIp1)},
        {"LabIndexComSW", std::to_string(CmdIndex)},
        {"LabAktIntTimerBtn", std::to_string(ComStats.TimerButtonsMs)},
        {"LabAktIntTimerDet", std::to_string(ComStats.TimerPassMs)},
        {"LabAktIntTimerInt", std::to_string(ComStats.TimerIntervalMs)},
        {"LabAktIntTimerEna", pollTimerOn ? "On" : "Off"},
    };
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
