#include "comm/link/LanLink.h"

#include "base/Operator.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LineFramer.h"
#include "platform/Clock.h"

namespace tolvex {

TcpClient ClientSocket;

namespace {

LineFramer lanLines;
// Each read takes all that has arrived; the bound only keeps a peer that
// never stops sending from holding the write.
constexpr int kMaxDiscardReads = 64;

}  // namespace

bool LanOpen(const std::string& host, int port) {
    lanLines.Clear();
    ForgetOwedAnswers();
    ClientSocket.SetHost(host);
    ClientSocket.SetPort(port);
    ClientSocket.Activate();
    for (int i = 0; i < 100; ++i) {
        ProcessMessages();
        // A refused or unreachable connection will not become active by waiting.
        if (ClientSocket.Active() || ClientSocket.Failed()) break;
        SleepMs(100);
    }
    return ClientSocket.Active();
}

void LanClose() {
    ClientSocket.Deactivate();
    lanLines.Clear();
    ForgetOwedAnswers();
}

bool LanWrite(const std::string& text) {
    if (!ClientSocket.Active()) return false;
    // Whatever waits now answered an earlier line (a unit that answered after
    // the program's time-out): it must not be taken for this line's answer,
    // nor the rest of an unfinished one when it comes.
    for (int i = 0; i < kMaxDiscardReads; ++i) {
        const std::string got = ClientSocket.ReceiveText(0);
        if (got.empty()) break;
        lanLines.Feed(got);
    }
    LogDroppedInput(lanLines.DropArrived());
    ClientSocket.SendText(text);
    return true;
}

bool LanReadLine(int timeoutMs, std::string& text) {
    return ReadFramedLine(lanLines, timeoutMs, text, [](int waitMs, std::string& got) {
        got = ClientSocket.ReceiveText(waitMs);
        // A closed socket delivers nothing more; without this the loop would spin.
        if (got.empty() && !ClientSocket.Active()) SleepMs(1);
        return true;
    });
}

}  // namespace tolvex
