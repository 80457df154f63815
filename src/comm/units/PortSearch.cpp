#include "comm/units/PortSearch.h"

#include <string>

#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/ComSlots.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/RawLines.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "comm/link/LinkState.h"

namespace tolvex {

TPortSearchRun PortSearchRun;

namespace {

constexpr int kBauds[] = {9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
constexpr int kPortCount = 8;
constexpr int kDrainMs = 10;
constexpr int kAnswerMs = 100;

// One line to the port under test and its answer.
bool Ask(const std::string& command, std::string& answer) {
    answer.clear();
    WriteComLine("!" + command + "\r");
    return ReadComLine(kAnswerMs, answer);
}

void Found(const std::string& logLine) {
    Log.AddSysLog(logLine);
    ComErrReport = 1;
    TakeFoundPort(PortSearchRun.Port, PortSearchRun.Baud);
    Op().Show(Display::PortSearchWindow, "");
    Log.AddSysLog("Sys:AutoDetect End");
    Log.AddComLog(" [MAIN] ;=== Konec audetekce portu ===");
}

// The main unit answers on the open slot (and is the stored one when the
// identity lock is on).
bool UnitAnswers() {
    std::string junk;
    while (ReadComLine(kDrainMs, junk)) {
    }
    SetComDtr();
    const std::string ip(1, Glob.IpAdr);
    std::string answer;
    // An answer starting with "!" is the line itself, sent back by a
    // loop-back plug, not a controller.
    if (!Ask(ip + "?", answer) || !IsUnitAnswer(answer)) return false;
    const std::string where = "(Port:" + PortSearchRun.Port + " Baud:" + std::to_string(PortSearchRun.Baud) + ")";
    if (!Glob.AutoDetectIdLock) {
        Found("Sys:YKC found " + where);
        return true;
    }
    std::string id;
    if (Ask(ip + "Q", id) && id.size() >= 2 && id.substr(2) == Glob.UnitID) {
        Found("Sys:YKC found, ID match " + where);
        return true;
    }
    Log.AddSysLog("Sys:YKC found, ID mismatch (Found:" + id + " Saved:" + Glob.UnitID + ")");
    return false;
}

}  // namespace

bool AutoDetectPort() {
    const LinkSendGuard guard("AutoDetect");
    if (guard.Refused()) return false;
    Log.AddSysLog("Sys:AutoDetect Start");
    Log.AddComLog(" [MAIN] ;=== Zacatek audetekce portu ===");
    Op().Show(Display::PortSearchWindow, "1");
    for (int baud : kBauds) {
        for (int n = 1; n <= kPortCount; ++n) {
            const std::string port = "COM" + std::to_string(n);
            PortSearchRun = {port, baud};
            Op().Show(Display::DetectPort, "Port: " + port);
            Op().Show(Display::DetectBaud, "Baud: " + std::to_string(baud));
            ProcessMessagesInSend();
            if (!OpenComPort(port, baud, 'n', 1, 8)) continue;
            if (UnitAnswers()) return true;
            CloseComPort();
        }
    }
    PortSearchRun = {};
    Log.AddSysLog("Err:AutoDetect End (FAILED)", 1106);
    Log.AddComLog(" [MAIN] ;=== Konec audetekce portu ===");
    Op().Show(Display::PortSearchWindow, "");
    return false;
}

}  // namespace tolvex
