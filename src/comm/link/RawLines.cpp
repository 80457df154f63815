#include "comm/link/RawLines.h"

#include "comm/link/LinkGuard.h"
#include "comm/link/Transports.h"

namespace tolvex {

bool RawQuery(const std::string& command, int timeoutMs, std::string& answer) {
    answer.clear();
    const LinkSendGuard guard(command);
    if (guard.Refused()) return false;
    ComWriteUncounted("!" + command + "\r");
    if (!ComReadLine(timeoutMs, answer)) return false;
    // Units set to start their answers with LF still answer the same text.
    if (!answer.empty() && answer[0] == '\n') answer.erase(0, 1);
    return true;
}

void RawWriteDrained(const std::string& command, int timeoutMs) {
    std::string answer;
    RawQuery(command, timeoutMs, answer);
}

bool IsUnitAnswer(const std::string& line) { return !line.empty() && line[0] != '!'; }

}  // namespace tolvex
