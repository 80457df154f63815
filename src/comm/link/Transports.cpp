#include "comm/link/Transports.h"

#include <algorithm>

#include "base/BitHelpers.h"
#include "comm/link/ComSlots.h"
#include "comm/link/ComStats.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LanLink.h"
#include "comm/link/QueryAnswer.h"
#include "comm/link/UsbLink.h"
#include "config/Glob.h"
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

constexpr int kLateTimeouts = 3;
// A unit that keeps sending (the hand wheel's reports) does not hold the
// quiet wait up for ever.
constexpr int kQuietLinesMax = 64;

int QuietMs() {
    return kLateTimeouts * std::max({Glob.TimeoutCmd, Glob.TimeoutPosition, Glob.TimeoutExchange, 1});
}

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

void WaitForQuietLink() {
    std::string late;
    for (int i = 0; i < kQuietLinesMax && ComReadLine(QuietMs(), late); ++i) {
        LogDroppedInput(late);
        late.clear();
    }
    ForgetOwedAnswers();
}

void ComDisconnect() {
    switch (Glob.ComTransport) {
        case 1: CloseComPort(); break;
        case 2: UsbClose(); break;
        case 3: LanClose(); break;
        default: break;
    }
}

}  // namespace tolvex
