/*
 * Keeps sends from nesting: ProcessMessagesInSend raises LinkWaitDepth while messages run, so a
 * guard built by a handler meanwhile is refused, and its destructor leaves LinkSendDepth alone.
 */
#include "comm/LinkGuard.h"

#include "app/Log.h"
#include "app/Operator.h"
#include "comm/LinkState.h"
#include "comm/Packets.h"

namespace tolvex {

LinkSendGuard::LinkSendGuard(const std::string& command) : refused_(LinkWaitDepth > 0) {
    if (refused_) {
        Log.AddSysLog("Err:Link busy, send refused (" + command + ")");
        return;
    }
    ++LinkSendDepth;
}

LinkSendGuard::~LinkSendGuard() {
    if (!refused_) --LinkSendDepth;
}

void ProcessMessagesInSend() {
    ++LinkWaitDepth;
    ProcessMessages();
    --LinkWaitDepth;
}

bool LinkBusy() { return LinkSendDepth > 0 || PacketPos > 0; }

}  // namespace tolvex
