#include "comm/link/LinkConnect.h"

#include "base/Log.h"
#include "comm/link/Checksum.h"
#include "comm/link/ComResult.h"
#include "comm/link/ComSlots.h"
#include "comm/link/ComStats.h"
#include "comm/link/LanLink.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "comm/link/Transports.h"
#include "comm/link/UsbLink.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

// Constant-initialised: the machine core's installation before main finds it.
void (*connectReset)() = nullptr;

}  // namespace

bool SetUnitChecksumMode(char unit, bool on) {
    // 'N' is the marker of the built-in texts; a language file may name another.
    if (unit == 'N' || unit == NotUsedMarker()) return true;
    const LinkSendGuard guard(std::string(1, unit) + "%");
    if (guard.Refused()) return false;
    const std::string plain = std::string("!") + unit + "%" + (on ? "+" : "-");
    const std::string summed = plain + "," + LineChecksumHex(plain + ",");
    // The plain form reaches a unit with checksums off, the summed form one
    // with them on; each is sent twice so that the unit's state after the
    // first line of a pair is answered by the second.
    const std::string lines[4] = {plain, plain, summed, summed};
    bool answeredA = false;
    bool answeredB = false;
    for (int i = 0; i < 4; ++i) {
        ComWriteRaw(lines[i] + "\r");
        ++CmdIndex;
        std::string answer;
        bool answered = ComReadAnswer(200, false, answer) && !answer.empty() && answer[0] == '0';
        if (!answered) continue;
        if (i % 2 == 0) answeredA = true;
        else answeredB = true;
    }
    return answeredA && answeredB;
}

void InstallConnectReset(void (*reset)()) { connectReset = reset; }

namespace {

// A unit that answers busy is there and took nothing: a question that
// changes nothing ("?", "Q") is asked again, a few times, before the connect
// counts the unit as away. Without this one busy answer failed a restore
// that the next watch pass then had to repeat.
uint8_t AskPastBusy(const std::string& command) {
    constexpr int kBusyAsks = 20;
    constexpr uint32_t kBusyPauseMs = 50;
    uint8_t r = SendCommand(command);
    for (int i = 1; i < kBusyAsks && r == ComBusy; ++i) {
        SleepMs(kBusyPauseMs);
        r = SendCommand(command);
    }
    return r;
}

}  // namespace

bool ComConnect() {
    ComStats.ErrCnt = 0;
    ComStats.RprCnt = 0;
    ComStats.PacksCnt = 0;
    ComStats.CmdCnt = 0;
    ComStats.CharCnt = 0;
    ComStats.GcodeCnt = 0;
    if (connectReset) connectReset();
    HaltRequest = false;

    switch (Glob.ComTransport) {
        case 1:
            if (!OpenComPort(Glob.ComPort, Glob.Baud, 'n', 1, 8)) {
                if (ComErrReport) Log.AddSysLog("Err:COM open FAILED", 1105);
                return false;
            }
            ClearComDtr();
            ClearComRts();
            break;
        case 2:
            if (!UsbOpen(Glob.UsbDescriptor)) return false;
            break;
        case 3:
            if (!LanOpen(Glob.LanNameIP, Glob.LanPort)) return false;
            break;
        default: break;
    }

    // The units see DTR rise only after the line has settled low.
    SleepMs(100);
    SetComDtr();

    for (char unit : {Glob.IpAdr, Glob.Ip2Adr, Glob.Ip3Adr, Glob.DIo1Adr, Glob.DIo2Adr, Glob.DIo3Adr})
        SetUnitChecksumMode(unit, Glob.CheckSum);

    if (AskPastBusy(std::string(1, Glob.IpAdr) + "?") != 0) return false;
    if (Glob.AutoDetectIdLock) {
        if (AskPastBusy(std::string(1, Glob.IpAdr) + "Q") != 0) return false;
        if (LastAnswer.size() < 2 || LastAnswer.substr(2) != Glob.UnitID) return false;
    }
    return true;
}

bool PingController() { return SendCommand(std::string(1, Glob.IpAdr) + "?") == 0; }

}  // namespace tolvex
