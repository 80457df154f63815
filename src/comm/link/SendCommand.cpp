#include "comm/link/SendCommand.h"

#include <algorithm>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "comm/link/ComResult.h"
#include "comm/link/ComStats.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/CommandExchange.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "config/Glob.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

using DirectFn = uint8_t (*)(const std::string&);

DirectFn DirectOf(int ip) {
    return ip == 1 ? SendCommandDirect : ip == 2 ? SendCommandDirectIp2 : SendCommandDirectIp3;
}

// The packet in the buffer has its closing entry: it was sent and not
// finished (a failure, or the halt during a busy wait).
bool packetClosed = false;

void Store(const std::string& command) {
    ++PacketPos;
    // An entry holds at most 64 characters.
    PacketBuffer[PacketPos] = command.substr(0, 64);
}

void ClearPacket() {
    PacketPos = 0;
    packetClosed = false;
}

// Busy is the unit's flow control: its buffer is full while moves run, for
// as long as they take. No count or time tells that from a stuck unit, so a
// busy wait ends on the operator's halt or a raised Halted.
bool BusyWaitEnds() { return HaltRequest || Halted; }

// The busy answers to one packet: the axes stand when a poll answers as the
// one before it did; standing longer than the installed bound ends the wait.
class BusyPacketWait {
public:
    bool StandingTooLong() {
        const PacketSettleBound bound = PacketBusyBound();
        if (!bound) return false;
        const uint64_t now = GetTickCount64ms();
        if (!started_ || LastAnswer != lastPoll_) {
            started_ = true;
            lastPoll_ = LastAnswer;
            since_ = now;
            return false;
        }
        return now - since_ > bound();
    }

private:
    bool started_ = false;
    std::string lastPoll_;
    uint64_t since_ = 0;
};

enum class Outcome { Finished, Return };

// Sends the queued commands one by one (short packets are not worth the frame).
Outcome SendSingly(int ip, uint8_t& result) {
    const DirectFn direct = DirectOf(ip);
    for (int k = 2; k <= PacketPos - 1; ++k) {
        uint8_t r = direct(PacketBuffer[k]);
        while (r == 1 && !BusyWaitEnds()) r = direct(PacketBuffer[k]);
        if (r != 0) {
            result = r;
            return Outcome::Return;
        }
    }
    result = 0;
    return Outcome::Finished;
}

// The code a final packet failure reports: never the 0 of an answered query.
uint8_t PacketFailure(int retrieved, uint8_t query, uint8_t packetAnswer) {
    if (retrieved >= 0 && (retrieved & ~8) >= 2) return static_cast<uint8_t>(retrieved & ~8);
    if (query >= 2) return query;
    return packetAnswer;
}

uint8_t Send(int ip, const std::string& command) {
    const LinkSendGuard guard(command);
    if (guard.Refused()) return ComNoAnswer;
    const DirectFn direct = DirectOf(ip);
    uint8_t result = ComNoAnswer;
    int attempts = 0;
    Halted = false;
    LastAnswer.clear();
    if (!LinkOpen) return ComNoAnswer;

    const char own = ChannelAddress(ip);
    const char u = command.empty() ? '\0' : command[0];
    const char letter = command.size() > 1 ? command[1] : '\0';
    // The command that closed the packet is sent after it unless it joined it.
    bool closerPending = true;

    if (PacketResendPending && command.empty()) {
        PacketResendPending = false;
        closerPending = false;
    } else {
        if (!PacketsActive || PacketResendPending) return direct(command);
        // A packet that failed is not extended past its closing entry: the
        // operation that sent it has ended, its commands go with it.
        if (packetClosed) ClearPacket();
        const bool packetCommand = u == own && (letter == 'C' || letter == 'B' || letter == 'V');
        const int packLen = std::clamp<int>(Glob.PackLen, 4, 64);
        if (u == own && letter == 'C' && PacketPos == 0) {
            PacketBuffer[1] = std::string(1, own) + "*S";
            PacketPos = 1;
            Store(command);
            return 0;
        }
        if (packetCommand && PacketPos > 0 && PacketPos < packLen) {
            Store(command);
            return 0;
        }
        if (PacketPos == 0) return direct(command);
        if (packetCommand) {
            Store(command);
            closerPending = false;
        }
        ++PacketPos;
        PacketBuffer[PacketPos] = std::string(1, own) + "*E" + std::to_string(PacketPos - 2);
        packetClosed = true;
    }

    const int maxAttempts = std::clamp<int>(Glob.ErrorMaxAtempts, 0, 254);
    const char reportUnit = u ? u : own;
    BusyPacketWait busyWait;
    for (;;) {
        // Sending (S).
        if (PacketPos <= 6) {
            if (SendSingly(ip, result) == Outcome::Return) return result;
            break;
        }
        const uint8_t savedIndex = CmdIndex;
        uint8_t r = SendPacket();
        if (ip != 1 && r != 0) SleepMs(50);

        bool resend = false;
        while (!resend) {
            if (r == 0) {
                result = 0;
                break;
            }
            if (r == 1) {
                // The unit took none of it: its count of accepted commands stands.
                if (ip == 1) CmdIndex = savedIndex;
                if (ChannelInterruptFlag(ip)) {
                    PacketResendPending = true;
                    return 1;
                }
                PollPositionOf(ip);
                if (Halted) return ComNoAnswer;
                if (HaltRequest) return 1;
                if (busyWait.StandingTooLong()) {
                    Log.AddComLog(" [MAIN] ; ===PacketBusy timeout=== ");
                    Halted = true;
                    return ComNoAnswer;
                }
                resend = true;
                break;
            }

            // Retrieval (R): did the unit get the whole packet?
            const std::string& closing = PacketBuffer[PacketPos];
            int retrieved = -1;
            uint8_t q = ComNoAnswer;
            bool again = true;
            while (again) {
                again = false;
                ++attempts;
                SleepPositiveMs(Glob.ErrorSleep);
                q = direct(std::string(1, own) + ">");
                retrieved = -1;
                const size_t eq = LastAnswer.find('=');
                const std::string echo = LastAnswer.size() > 3 ? LastAnswer.substr(3, closing.size()) : std::string();
                if (eq != std::string::npos && q == 0 && echo == closing) {
                    LastAnswer.erase(0, eq + 1);
                    retrieved = LastAnswer.empty() ? -1 : HexDigitValue(LastAnswer[0]);
                    // Bit 3 is the interrupt flag, not part of the status: a
                    // packet accepted with an interrupt pending must not run twice.
                    if (retrieved >= 0 && (retrieved & ~8) <= 1) {
                        RaiseFromRetrieved(ChannelInterruptFlag(ip), retrieved);
                        Log.AddComLog(" [MAIN] ; ===Opraveno=== ");
                        ComStats.RprCnt += 1;
                        r = static_cast<uint8_t>(retrieved & ~8);
                        break;
                    }
                    if (ip == 1 && retrieved >= 0) {
                        Log.AddComLog(" [MAIN] ---pack repeat (pack end)");
                        if (attempts <= maxAttempts) {
                            resend = true;
                            break;
                        }
                    }
                } else if (eq != std::string::npos && q == 0 && LastQueryAnswerMayBeStale()) {
                    // An earlier query's answer, come late, tells nothing
                    // about the packet, which may have run: ask again.
                } else if (ip == 1 && attempts < maxAttempts) {
                    Log.AddComLog(" [MAIN] ; ===PacketSendError===");
                    Log.AddComLog(" [MAIN] ; ===    repeat     ===");
                    resend = true;
                    break;
                }
                again = attempts <= maxAttempts;
            }
            if (resend) break;
            if (retrieved >= 0 && (retrieved & ~8) <= 1 && q == 0) continue;  // act on the retrieved answer

            // Final failure: the call ends with it, the closing command is not sent.
            const uint8_t failure = PacketFailure(retrieved, q, r);
            Halted = true;
            ShowCommError(failure, reportUnit, Glob.ComPort, Glob.Baud);
            ClearPacket();
            return failure;
        }
        if (!resend) break;
    }

    // Finish (F).
    ClearPacket();
    if (closerPending) result = direct(command);
    return result;
}

}  // namespace

uint8_t SendCommand(const std::string& command) { return Send(1, command); }
uint8_t SendCommandIp2(const std::string& command) { return Send(2, command); }
uint8_t SendCommandIp3(const std::string& command) { return Send(3, command); }

}  // namespace tolvex
