#include "comm/link/SendCommand.h"

#include <algorithm>
#include <optional>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "comm/link/ComResult.h"
#include "comm/link/ComStats.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/CommandExchange.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "comm/link/Transports.h"
#include "config/Glob.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

using DirectFn = uint8_t (*)(const std::string&);

DirectFn DirectOf(int ip) {
    return ip == 1 ? SendCommandDirect : ip == 2 ? SendCommandDirectIp2 : SendCommandDirectIp3;
}

// The packet in the buffer has its closing entry: it was sent and not
// finished (a failure), or it is kept for the send of the empty command.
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

// Closes the open packet without sending it.
void CloseOpenPacket(char own) {
    if (PacketPos == 0 || packetClosed) return;
    ++PacketPos;
    PacketBuffer[PacketPos] = std::string(1, own) + "*E" + std::to_string(PacketPos - 2);
    packetClosed = true;
}

// The commands of the closed packet from entry `first` on, which the unit
// has not taken, are kept for the send of the empty command: they were
// reported queued, so nothing else sends them. A closing command that
// joined the packet got the packet's result and is its caller's to send
// again: it leaves the packet, or it would run twice.
void KeepForResend(int first, bool closerJoined) {
    const int last = PacketPos - 1 - (closerJoined ? 1 : 0);
    const std::string closing = PacketBuffer[PacketPos];
    const char own = closing.empty() ? '\0' : closing[0];
    int pos = 1;
    for (int k = first; k <= last; ++k) PacketBuffer[++pos] = PacketBuffer[k];
    if (pos == 1) {
        ClearPacket();
        return;
    }
    ++pos;
    PacketBuffer[pos] = std::string(1, own) + "*E" + std::to_string(pos - 2);
    PacketPos = static_cast<uint8_t>(pos);
    packetClosed = true;
    PacketResendPending = true;
}

// The code a final packet failure reports: never the 0 of an answered query.
uint8_t PacketFailure(int retrieved, uint8_t query, uint8_t packetAnswer) {
    if (retrieved >= 0 && (retrieved & ~8) >= 2) return static_cast<uint8_t>(retrieved & ~8);
    if (query >= 2) return query;
    return packetAnswer;
}

// A unit's own error status other than "incomplete command": it received the
// line whole and refused it.
bool IsRefusal(uint8_t status) { return status >= 3 && status <= 7; }

// The slower channels Ip2 and Ip3 get this pause after a packet answer that
// is not a plain acceptance, before they are asked anything more.
constexpr uint32_t kSlowChannelPauseMs = 50;

void PauseAfterPacketAnswer(int ip, uint8_t answer) {
    if (ip != 1 && answer != 0) SleepMs(kSlowChannelPauseMs);
}

// How the command that closed a packet stands to it.
struct Closer {
    bool pending = true;  // it still has to follow the packet
    bool joined = false;  // it is the packet's last command
};

// Queueing: a command joins the open packet, opens one, goes out on its own,
// or closes the packet, which is then sent. Returns the call's result unless
// a closed packet waits to be sent.
std::optional<uint8_t> Queue(int ip, const std::string& command, Closer& closer) {
    closer = Closer{};
    if (PacketResendPending && command.empty()) {
        PacketResendPending = false;
        closer.pending = false;
        return std::nullopt;
    }
    const DirectFn direct = DirectOf(ip);
    if (!PacketsActive || PacketResendPending) return direct(command);
    // A packet that failed is not extended past its closing entry: the
    // operation that sent it has ended, its commands go with it.
    if (packetClosed) ClearPacket();
    const char own = ChannelAddress(ip);
    const char u = command.empty() ? '\0' : command[0];
    const char letter = command.size() > 1 ? command[1] : '\0';
    // A halt must not wait behind a packet the unit may have no room for:
    // it goes at once, and the packet, which the unit never had, waits
    // for the end of the interruption (Continue sends it, after the unit
    // has run what the halt left).
    if (ip == 1 && u == own && letter == 'H' && command.size() == 2 && PacketPos > 0) {
        CloseOpenPacket(own);
        PacketResendPending = true;
        return direct(command);
    }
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
        closer.pending = false;
        closer.joined = true;
    }
    CloseOpenPacket(own);
    return std::nullopt;
}

// What follows a step of a closed packet's send.
enum class Next { Finish, Resend, Retrieve, ActOnAnswer, Return };

// Sending a closed packet (S) and, when its answer is in doubt, asking the
// unit what it received (R). Attempts and the busy wait run across resends.
class PacketSend {
public:
    PacketSend(int ip, char reportUnit, bool closerJoined)
        : ip_(ip),
          own_(ChannelAddress(ip)),
          reportUnit_(reportUnit),
          closerJoined_(closerJoined),
          direct_(DirectOf(ip)),
          maxAttempts_(std::clamp<int>(Glob.ErrorMaxAtempts, 0, 254)) {}

    // Finished: the packet went through (result 0 or a short packet's
    // result); Return: the call ends with result, the packet as it stands.
    Outcome Run(uint8_t& result) {
        closedAlikeBefore_ = LineWrittenLately(PacketBuffer[PacketPos]);
        for (;;) {
            if (PacketPos <= 6) return SendSingly(result);
            const uint8_t savedIndex = CmdIndex;
            uint8_t answer = SendPacket();
            PauseAfterPacketAnswer(ip_, answer);
            Next next = Next::ActOnAnswer;
            while (next == Next::ActOnAnswer) {
                next = ActOn(answer, savedIndex, result);
                if (next == Next::Retrieve) next = Retrieve(answer, result);
            }
            if (next == Next::Finish) return Outcome::Finished;
            if (next == Next::Return) return Outcome::Return;
        }
    }

private:
    // Short packets are not worth the frame: their commands go one by one.
    // A busy answer is asked again as a packet's is; what the unit has not
    // taken when an interrupt or the operator's halt ends the wait is kept.
    Outcome SendSingly(uint8_t& result) {
        for (int k = 2; k <= PacketPos - 1; ++k) {
            for (;;) {
                const uint8_t r = direct_(PacketBuffer[k]);
                if (r == 0) break;
                if (r != 1) {
                    result = r;
                    return Outcome::Return;
                }
                if (!BusyWaitGoesOn(k, PacketBuffer[k], result)) return Outcome::Return;
            }
        }
        result = 0;
        return Outcome::Finished;
    }

    // After a busy answer to the packet's commands from entry `first` on:
    // true when they are to be sent again; otherwise result is the call's
    // (`named` is the line a unit kept busy for too long is reported with).
    // The unit stays busy while its interrupt is pending, and after a halt
    // it holds what the halt stopped: the commands wait for the end of the
    // interruption. Busy is never a failure, but a unit that keeps
    // answering it while its axes stand will not take them.
    bool BusyWaitGoesOn(int first, std::string named, uint8_t& result) {
        if (ChannelInterruptFlag(ip_) || HaltRequest) {
            KeepForResend(first, closerJoined_);
            result = 1;
            return false;
        }
        PollPositionOf(ip_);
        if (Halted) {
            result = ComNoAnswer;
            return false;
        }
        if (ChannelInterruptFlag(ip_) || HaltRequest) {
            KeepForResend(first, closerJoined_);
            result = 1;
            return false;
        }
        if (busyWait_.StandingTooLong()) {
            Log.AddComLog(" [MAIN] ; ===PacketBusy timeout=== ");
            Halted = true;
            NoteLinkFailure(named, ComBusy, reportUnit_, Glob.ComPort, Glob.Baud);
            result = ComNoAnswer;
            return false;
        }
        return true;
    }

    // The packet's answer, or the status the retrieval found: 0 finishes,
    // 1 (busy) sends it again unless an interrupt, a halt or the busy bound
    // ends the call, anything else asks the unit what it got.
    Next ActOn(uint8_t answer, uint8_t savedIndex, uint8_t& result) {
        if (answer == 0) {
            result = 0;
            return Next::Finish;
        }
        if (answer != 1) return Next::Retrieve;
        // The unit took none of it: its count of accepted commands stands.
        if (ip_ == 1) CmdIndex = savedIndex;
        return BusyWaitGoesOn(2, PacketBuffer[PacketPos], result) ? Next::Resend : Next::Return;
    }

    // Retrieval (R): did the unit get the whole packet? A status of 0 or 1
    // it reports replaces the packet's answer; Ip1 sends the packet again
    // while attempts last; the rest fails finally.
    Next Retrieve(uint8_t& answer, uint8_t& result) {
        const std::string& closing = PacketBuffer[PacketPos];
        // A packet the unit answered with a refusal (not "incomplete") came
        // whole and stopped at the refused command, after the ones before it
        // ran: sent again, they would run twice.
        bool refused = IsRefusal(answer);
        int retrieved = -1;
        uint8_t q = ComNoAnswer;
        bool again = true;
        while (again) {
            again = false;
            ++attempts_;
            SleepPositiveMs(Glob.ErrorSleep);
            q = QuietQuery();
            retrieved = -1;
            const size_t eq = LastAnswer.find('=');
            // The echo up to its "=", whole: an earlier closing line that
            // begins alike ("0*E50" before "0*E5") is not this packet's.
            const std::string echo =
                eq != std::string::npos && eq > 3 ? LastAnswer.substr(3, eq - 3) : std::string();
            const bool stale = eq != std::string::npos && q == 0 && LastQueryAnswerMayBeStale();
            // Packets of the same length close alike: a late echo of an
            // earlier one's closing entry must not pass for this one's.
            const bool staleEcho = stale && echo == closing && closedAlikeBefore_ && EchoReportsRun(LastAnswer);
            if (!staleEcho && eq != std::string::npos && q == 0 && echo == closing) {
                LastAnswer.erase(0, eq + 1);
                retrieved = LastAnswer.empty() ? -1 : HexDigitValue(LastAnswer[0]);
                // Bit 3 is the interrupt flag, not part of the status: a
                // packet accepted with an interrupt pending must not run twice.
                if (retrieved >= 0 && (retrieved & ~8) <= 1) {
                    RaiseFromRetrieved(ChannelInterruptFlag(ip_), retrieved);
                    Log.AddComLog(" [MAIN] ; ===Opraveno=== ");
                    ComStats.RprCnt += 1;
                    answer = static_cast<uint8_t>(retrieved & ~8);
                    return Next::ActOnAnswer;
                }
                // The unit's own record of the closing line outweighs the answer read.
                if (retrieved >= 0) refused = IsRefusal(static_cast<uint8_t>(retrieved & ~8));
                if (ip_ == 1 && retrieved >= 0 && !refused) {
                    Log.AddComLog(" [MAIN] ---pack repeat (pack end)");
                    if (attempts_ <= maxAttempts_) return Next::Resend;
                }
                // Ip2 and Ip3 never send a packet again: they ask on.
                if (refused && ip_ == 1) break;
            } else if (stale) {
                // An earlier query's answer, come late, tells nothing
                // about the packet, which may have run: ask again once the
                // late answers have come.
                WaitForQuietLink();
            } else if (ip_ == 1 && eq != std::string::npos && q == 0 && attempts_ < maxAttempts_) {
                // The echo of another line shows the closing line never
                // reached the unit: nothing of the packet ran, whatever the
                // answer read was. A query that told nothing (its answer
                // lost or garbled) shows nothing: the packet may have run,
                // and is asked about again, never sent again.
                Log.AddComLog(" [MAIN] ; ===PacketSendError===");
                Log.AddComLog(" [MAIN] ; ===    repeat     ===");
                return Next::Resend;
            }
            again = attempts_ <= maxAttempts_;
        }
        // Final failure: the call ends with it, the closing command is not sent.
        const uint8_t failure = PacketFailure(retrieved, q, answer);
        Halted = true;
        NoteLinkFailure(closing, failure, reportUnit_, Glob.ComPort, Glob.Baud);
        ShowCommError(failure, reportUnit_, Glob.ComPort, Glob.Baud);
        ClearPacket();
        result = failure;
        return Next::Return;
    }

    // The repeat query of the retrieval: its own failure is no give-up and
    // shows no box, since it changes nothing on the unit; the packet's final
    // failure, when the asking runs out, is the one reported.
    uint8_t QuietQuery() {
        const uint8_t report = ComErrReport;
        ComErrReport = 0;
        const uint8_t q = direct_(std::string(1, own_) + ">");
        ComErrReport = report;
        return q;
    }

    const int ip_;
    const char own_;
    const char reportUnit_;
    const bool closerJoined_;
    const DirectFn direct_;
    const int maxAttempts_;
    int attempts_ = 0;
    // A packet closed alike went before this one.
    bool closedAlikeBefore_ = false;
    BusyPacketWait busyWait_;
};

uint8_t SendOnce(int ip, const std::string& command) {
    const LinkSendGuard guard(command);
    if (guard.Refused()) return ComNoAnswer;
    Halted = false;
    LastAnswer.clear();
    if (!LinkOpen) return ComNoAnswer;

    // The command that closed the packet is sent after it unless it joined it.
    Closer closer;
    if (const std::optional<uint8_t> answered = Queue(ip, command, closer)) return *answered;

    const char u = command.empty() ? '\0' : command[0];
    uint8_t result = ComNoAnswer;
    PacketSend packet(ip, u ? u : ChannelAddress(ip), closer.joined);
    if (packet.Run(result) == Outcome::Return) return result;

    // Finish (F).
    ClearPacket();
    if (closer.pending) result = DirectOf(ip)(command);
    return result;
}

// A main unit that leaves a reported send unanswered is asked once more
// (the silence check, CheckSilentMainUnit) as soon as the send is over: when it stays silent
// with its connection open the link is lost there, so that the sends that
// follow (a job's end, its outputs off) end at once instead of each waiting
// out its repeats and showing a failure box of its own. Only a failure the
// operator would be shown is checked: the quiet connects and the port
// search expect silence.
uint8_t Send(int ip, const std::string& command) {
    const uint32_t failures = LinkFailureCount;
    const uint8_t r = SendOnce(ip, command);
    if (LinkFailureCount != failures && ComErrReport && LinkSendDepth == 0 && PacketPos == 0) CheckSilenceAfterSend();
    return r;
}

}  // namespace

void SetOpenPacketAside() {
    if (!PacketsActive || PacketResendPending || PacketPos == 0 || packetClosed) return;
    // Only a packet of the main unit: the empty send that sends it again is its channel's.
    if (PacketBuffer[1] != std::string(1, Glob.IpAdr) + "*S") return;
    CloseOpenPacket(Glob.IpAdr);
    PacketResendPending = true;
}

uint8_t SendCommand(const std::string& command) { return Send(1, command); }
uint8_t SendCommandIp2(const std::string& command) { return Send(2, command); }
uint8_t SendCommandIp3(const std::string& command) { return Send(3, command); }

}  // namespace tolvex
