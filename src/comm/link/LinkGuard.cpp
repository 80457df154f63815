/*
 * Two counters separate the sends: one started while another lets window messages through is
 * refused, one nested directly only raises the depth.
 */
#include "comm/link/LinkGuard.h"

#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/PacketState.h"

namespace tolvex {

LinkSendGuard::LinkSendGuard(const std::string& command) : refused_(LinkWaitDepth > 0) {
    if (refused_) {
        Log.AddSysLog("Err:Link busy, send refused (" + command + ")");
        return;
    }
    ++LinkSendDepth;
}

LinkSendGuard::~LinkSendGuard() {
    // A refused guard never raised the depth, so it must not lower it.
    if (!refused_) --LinkSendDepth;
}

void ProcessMessagesInSend() {
    ++LinkWaitDepth;
    ProcessMessages();
    --LinkWaitDepth;
}

bool LinkBusy() { return LinkSendDepth > 0 || PacketPos > 0; }

}  // namespace tolvex
