/*
 * Runs the TCP link over one shared client socket: LanOpen must have made it active before
 * LanWrite will send, and LanReadLine gathers received pieces until a CR or the time limit.
 */
#include "comm/LanLink.h"

#include <algorithm>

#include "app/Operator.h"
#include "platform/Clock.h"

namespace tolvex {

TcpClient ClientSocket;

namespace {
constexpr int kPollSliceMs = 20;
}

bool LanOpen(const std::string& host, int port) {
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

void LanClose() { ClientSocket.Deactivate(); }

bool LanWrite(const std::string& text) {
    if (!ClientSocket.Active()) return false;
    ClientSocket.SendText(text);
    return true;
}

bool LanReadLine(int timeoutMs, std::string& text) {
    text.clear();
    const uint64_t start = GetTickCount64ms();
    for (;;) {
        uint64_t elapsed = GetTickCount64ms() - start;
        // Past the limit the unsigned subtraction would wrap to a huge number, hence the 0.
        // Otherwise the wait is at most 20 ms: with 10 ms left it is 10.
        int wait = elapsed >= static_cast<uint64_t>(timeoutMs)
                       ? 0
                       : static_cast<int>(std::min<uint64_t>(timeoutMs - elapsed, kPollSliceMs));
        text += ClientSocket.ReceiveText(wait);
        if (GetTickCount64ms() - start > static_cast<uint64_t>(timeoutMs)) break;
        if (!text.empty() && text.back() == '\r') break;
        // A closed socket delivers nothing more; without this the loop would spin.
        if (!ClientSocket.Active()) SleepMs(1);
    }
    // The text decides, not the way the loop ended, so a line completed just at the limit still
    // counts.
    bool ok = !text.empty() && text.back() == '\r';
    if (!text.empty()) text.pop_back();
    return ok;
}

}  // namespace tolvex
