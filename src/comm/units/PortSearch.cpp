#include "comm/units/PortSearch.h"

#include <string>

#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/ComSlots.h"
#include "comm/link/CommandExchange.h"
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
// A unit speaks only when asked: stale answers are a few lines. A device
// that keeps sending on its own (the speed monitor's readings) is no
// controller, and waiting for it to fall quiet would hold the start-up for
// as long as it sends.
constexpr int kDrainLinesMax = 64;

// One line to the port under test and its answer, summed or plain: a unit
// in checksum mode takes only a summed line, and its answer's checksum is no
// part of what it says.
RawReply Ask(const std::string& command, bool summed, std::string& answer) {
    answer.clear();
    WriteComLine(RawWireLine(command, summed));
    if (!ReadComLine(kAnswerMs, answer)) return RawReply::None;
    return SortRawAnswer(summed, answer);
}

// The unit's identity from an accepted answer to "Q" (a refusal's status and
// an answer's checksum are none), asked in the link's mode and, when the
// unit does not take that, in the other one: a unit that was powered up since
// (plain) or set by other settings is switched only once it is found.
bool ReadIdentity(const std::string& ip, bool summed, std::string& id, std::string& answer) {
    for (const bool mode : {summed, !summed}) {
        if (Ask(ip + "Q", mode, answer) == RawReply::Clear) {
            id = answer.size() > 2 ? answer.substr(2) : std::string();
            return true;
        }
    }
    return false;
}

void Found(const std::string& logLine) {
    Log.AddSysLog(logLine);
    ComErrReport = 1;
    TakeFoundPort(PortSearchRun.Port, PortSearchRun.Baud);
    Op().Show(Display::PortSearchWindow, "");
    Log.AddSysLog("Sys:AutoDetect End");
    Log.AddComLog(" [MAIN] ;=== Konec audetekce portu ===");
}

// True once the port has fallen quiet; false for a device that never does.
bool DrainedQuiet() {
    std::string junk;
    for (int n = 0; n < kDrainLinesMax; ++n)
        if (!ReadComLine(kDrainMs, junk)) return true;
    return false;
}

// The main unit answers on the open slot (and is the stored one when the
// identity lock is on).
bool UnitAnswers() {
    if (!DrainedQuiet()) return false;
    SetComDtr();
    const std::string ip(1, Glob.IpAdr);
    std::string answer;
    // An answer starting with "!" is the line itself, sent back by a
    // loop-back plug, not a controller. Any other line is a unit's, even one
    // that did not take the line.
    const bool summed = UnitTakesChecksums(Glob.IpAdr);
    const RawReply presence = Ask(ip + "?", summed, answer);
    if (presence == RawReply::None || presence == RawReply::NotUnit) return false;
    const std::string where = "(Port:" + PortSearchRun.Port + " Baud:" + std::to_string(PortSearchRun.Baud) + ")";
    if (!Glob.AutoDetectIdLock) {
        Found("Sys:YKC found " + where);
        return true;
    }
    std::string id;
    if (ReadIdentity(ip, summed, id, answer) && id == Glob.UnitID) {
        Found("Sys:YKC found, ID match " + where);
        return true;
    }
    Log.AddSysLog("Sys:YKC found, ID mismatch (Found:" + answer + " Saved:" + Glob.UnitID + ")");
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
