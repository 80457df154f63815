/*
 * Sends the gathered packet as one write and turns its single answer into a result code, keeping
 * the interrupt bit apart in the flag of the unit addressed. PacketPos and the buffer are read but
 * not changed, so the entries are still there for the caller afterwards. The position polls and
 * the settling bound are only stored here for other code to use.
 */
#include "comm/link/Packets.h"

#include <vector>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "comm/link/Checksum.h"
#include "comm/link/ComResult.h"
#include "comm/link/ComStats.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/CommandExchange.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkState.h"
#include "comm/link/Transports.h"
#include "config/Glob.h"
#include "platform/Clock.h"

namespace tolvex {

namespace {

PositionPoll polls[3] = {nullptr, nullptr, nullptr};
PacketSettleBound settleBound = nullptr;

}  // namespace

void InstallPositionPolls(PositionPoll ip1, PositionPoll ip2, PositionPoll ip3) {
    polls[0] = ip1;
    polls[1] = ip2;
    polls[2] = ip3;
}

void PollPositionOf(int ip) {
    // Channels 1 to 3 map to entries 0 to 2; another number or a poll not installed does nothing.
    if (ip >= 1 && ip <= 3 && polls[ip - 1]) polls[ip - 1]();
}

void InstallPacketSettleBound(PacketSettleBound bound) { settleBound = bound; }

PacketSettleBound PacketBusyBound() { return settleBound; }

uint8_t SendPacket() {
    const LinkSendGuard guard("*E");
    // Leaves before the counters, CmdIndex or LastAnswer of the outer send are touched.
    if (guard.Refused()) return ComNoAnswer;
    const TGlob& g = Glob;
    uint8_t result = 0;
    std::vector<std::string> lines;
    std::string text;
    for (int k = 1; k <= PacketPos; ++k) {
        const std::string line = AppendChecksum("!" + PacketBuffer[k]);
        // The closing line is left out here because it is logged below together with the answer.
        if (k < PacketPos) Log.AddComLog(" [MAIN] " + line + " ");
        text += line + "\r";
        lines.push_back(line);
        if (g.IndexCom) ++CmdIndex;
        ComStats.CmdCnt += 1;
        // The added 1 counts the CR.
        ComStats.CharCnt += static_cast<int32_t>(line.size()) + 1;
    }
    // The whole packet goes out in one write, whatever its length; its lines
    // were counted one by one above.
    ComWriteUncounted(text);
    if (PacketPos > 0) NoteLineWritten(PacketBuffer[PacketPos]);
    SleepPositiveMs(g.PacketSleep);
    LastAnswer.clear();
    const bool answered = ComReadAnswer(1000, false, LastAnswer);
    if (!answered || LastAnswer.empty()) result = ComNoAnswer;
    // Only a time-out leaves an answer owed; an empty line also gives ComNoAnswer, but it did
    // arrive.
    if (!answered) NoteAnswerOwed();
    Log.AddComLog(" [MAIN] " + (lines.empty() ? std::string() : lines.back()) + " " + LastAnswer);

    uint8_t sum = 0;
    if (result != ComNoAnswer) {
        const int status = HexDigitValue(LastAnswer[0]);
        if (status < 0) result = ComUnreadable;
        // The checksum is tested only once the status digit was readable, so an unreadable answer
        // keeps its own code.
        if (result == 0 && g.CheckSum && !StripAnswerChecksum(LastAnswer, sum)) result = ComBadChecksum;
        if (result == 0) {
            // Each channel's packet carries its own unit's interrupt bit.
            const char u = PacketPos > 0 && !PacketBuffer[1].empty() ? PacketBuffer[1][0] : '\0';
            const bool pending = (status & 8) != 0;
            if (u == g.IpAdr || u == g.CntAdr) IntrPending = pending;
            else if (u == g.Ip2Adr) IntrPendingIp2 = pending;
            else if (u == g.Ip3Adr) IntrPendingIp3 = pending;
            // Status 9 sets the interrupt flag and returns 1; status 8 returns 0, a plain success
            // with an interrupt pending.
            result = static_cast<uint8_t>(status & ~8);
            ComStats.PacksCnt += 1;
            ComStats.PackSpdCnt += 1;
        }
    }

    if (result >= ComUnreadable) {
        SleepPositiveMs(g.ErrorSleep);
        Log.AddComLog(" [MAIN] ; ===PacketSendError=== ");
        ComStats.ErrCnt += 1;
        WritePacketErrorLog(lines, LastAnswer, result, sum);
        std::string late;
        // A line that still comes within 200 ms is logged as dropped and does not change the
        // result.
        if (ComReadLine(200, late)) LogDroppedInput(late);
    }
    return result;
}

}  // namespace tolvex
