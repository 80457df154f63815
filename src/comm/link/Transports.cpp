#include "comm/link/Transports.h"

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "comm/link/Checksum.h"
#include "comm/link/ComSlots.h"
#include "comm/link/ComStats.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LanLink.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "comm/link/UsbLink.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "platform/Clock.h"

namespace tolvex {

void ComWriteRaw(const std::string& line) {
    if (ComStats.Enable) {
        ComStats.CmdCnt += 1;
        ComStats.CharCnt += static_cast<int32_t>(line.size()) + 1;
    }
    ComWriteUncounted(line);
}

void ComWriteUncounted(const std::string& line) {
    switch (Glob.ComTransport) {
        case 1: WriteComLine(line); break;
        case 2: UsbWrite(line); break;
        case 3: LanWrite(line); break;
        default: break;
    }
}

bool ComReadLine(int timeoutMs, std::string& text) {
    switch (Glob.ComTransport) {
        case 1: return ReadComLine(timeoutMs, text);
        case 2: return UsbReadLine(timeoutMs, text);
        case 3: return LanReadLine(timeoutMs, text);
        default: return false;
    }
}

bool IsQueryAnswer(const std::string& line) {
    const size_t start = line.find_first_not_of('\n');
    return start != std::string::npos && line.size() >= start + 3 && line[start + 1] == ',' && line[start + 2] == '!';
}

namespace {

// The unit answers the repeat query with its echo, or with an error status
// when the query reached it damaged; it never answers it plainly accepted or
// busy. Such an answer is another command's, come late.
bool TakenOrBusyWithoutEcho(const std::string& line) {
    const size_t start = line.find_first_not_of('\n');
    if (start == std::string::npos || IsQueryAnswer(line)) return false;
    const int status = HexDigitValue(line[start]);
    return status >= 0 && (status & 7) <= 1;
}

// Constant-initialised: the machine core's installation before main finds it.
void (*connectReset)() = nullptr;

}  // namespace

bool ComReadAnswer(int timeoutMs, bool forQuery, std::string& text) {
    const uint64_t limit = static_cast<uint64_t>(timeoutMs < 0 ? 0 : timeoutMs);
    const uint64_t start = GetTickCount64ms();
    // The first read has the whole time-out; the clock is asked again only
    // after a line that was not the answer.
    uint64_t elapsed = 0;
    for (;;) {
        const int left = elapsed >= limit ? 0 : static_cast<int>(limit - elapsed);
        if (!ComReadLine(left, text)) return false;
        if (forQuery ? !TakenOrBusyWithoutEcho(text) : !IsQueryAnswer(text)) return true;
        LogDroppedInput(text);
        text.clear();
        elapsed = GetTickCount64ms() - start;
    }
}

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

    if (SendCommand(std::string(1, Glob.IpAdr) + "?") != 0) return false;
    if (Glob.AutoDetectIdLock) {
        if (SendCommand(std::string(1, Glob.IpAdr) + "Q") != 0) return false;
        if (LastAnswer.size() < 2 || LastAnswer.substr(2) != Glob.UnitID) return false;
    }
    return true;
}

void ComDisconnect() {
    switch (Glob.ComTransport) {
        case 1: CloseComPort(); break;
        case 2: UsbClose(); break;
        case 3: LanClose(); break;
        default: break;
    }
}

bool PingController() { return SendCommand(std::string(1, Glob.IpAdr) + "?") == 0; }

}  // namespace tolvex
