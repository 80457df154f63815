/*
 * Reports the failure held in LinkFailure twice, as a system log entry and as an error box.
 */
#include "machine/sequences/LinkStopReport.h"

#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "comm/link/LinkMessages.h"

namespace tolvex {

int LinkStopReportsHeld = 0;

void ReportLinkStop(const std::string& logWhat, int32_t code, const std::string& text) {
    // Fetched once, so that the log and the box give the same cause.
    const std::string what = LinkFailureText();
    Log.AddSysLog("Err:" + logWhat + " FAILED; command " + LinkFailure.command + ": " + what, code);
    ShowMsg(text + "\r\n" + Msg(kMsgJobEndCommand) + " " + LinkFailure.command + "\r\n" + what, MkError, MbOk);
}

}  // namespace tolvex
