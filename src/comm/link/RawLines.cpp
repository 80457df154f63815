/*
 * Frames, sends and sorts single lines beneath the command protocol. RawAsk writes what
 * RawWireLine builds and passes the reply to SortRawAnswer, which must be told the same checksum
 * choice the line was sent with.
 */
#include "comm/link/RawLines.h"

#include <cstdint>

#include "base/BitHelpers.h"
#include "comm/link/Checksum.h"
#include "comm/link/CommandExchange.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/Transports.h"

namespace tolvex {
namespace {

bool Summed(const std::string& command) { return !command.empty() && UnitTakesChecksums(command[0]); }

}  // namespace

std::string RawWireLine(const std::string& command) { return RawWireLine(command, Summed(command)); }

std::string RawWireLine(const std::string& command, bool summed) {
    const std::string line = "!" + command;
    // The checksum covers the "!" and the comma before it, but not the CR.
    return (summed ? line + "," + LineChecksumHex(line + ",") : line) + "\r";
}

RawReply RawAsk(const std::string& command, int timeoutMs, std::string& answer) {
    // Cleared before the guard, so a refused send leaves no earlier text in it.
    answer.clear();
    const LinkSendGuard guard(command);
    if (guard.Refused()) return RawReply::None;
    ComWriteUncounted(RawWireLine(command));
    if (!ComReadLine(timeoutMs, answer)) return RawReply::None;
    return SortRawAnswer(Summed(command), answer);
}

RawReply SortRawAnswer(bool summed, std::string& answer) {
    // Units set to start their answers with LF still answer the same text.
    if (!answer.empty() && answer[0] == '\n') answer.erase(0, 1);
    if (!IsUnitAnswer(answer)) return RawReply::NotUnit;
    uint8_t sum = 0;
    if (summed && !StripAnswerChecksum(answer, sum)) return RawReply::Unclear;
    const int status = HexDigitValue(answer[0]);
    // Masking with 7 drops the interrupt bit: 8 gives 0 and is Clear, 9 gives 1 and is Unclear.
    return status >= 0 && (status & 7) == 0 ? RawReply::Clear : RawReply::Unclear;
}

void RawWriteDrained(const std::string& command, int timeoutMs) {
    std::string answer;
    RawAsk(command, timeoutMs, answer);
}

bool IsUnitAnswer(const std::string& line) { return !line.empty() && line[0] != '!'; }

}  // namespace tolvex
