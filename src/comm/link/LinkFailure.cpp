#include "comm/link/LinkFailure.h"

#include "base/MsgTable.h"
#include "comm/link/ComResult.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/LinkMessages.h"
#include "comm/link/LinkState.h"

namespace tolvex {

TLinkFailure LinkFailure;
uint32_t LinkFailureCount = 0;

namespace {

// Constant-initialised: an installation before main finds it.
void (*failureCheck)() = nullptr;
void (*silenceCheck)() = nullptr;

}  // namespace

void InstallFailureCheck(void (*check)()) { failureCheck = check; }

void InstallSilenceCheck(void (*check)()) { silenceCheck = check; }

void CheckSilenceAfterSend() {
    if (silenceCheck) silenceCheck();
}

void NoteLinkFailure(const std::string& command, uint8_t code, char unit, const std::string& port, int32_t baud,
                     int detailMsg, bool mayHaveRun) {
    LinkFailure = {true, command, code, unit, port, baud, detailMsg};
    ++LinkFailureCount;
    // A failure held back from the operator (a quiet probe, a block the move
    // loop asks after) latches where its fate is found unknown, if it is.
    if (ComErrReport && mayHaveRun && FateUnknownCode(code)) LatchGiveUp(command, code);
    // A transport that closed under the send will not answer again.
    if (failureCheck) failureCheck();
}

std::string LinkFailureText() {
    // Busy is no error code: the unit kept answering it past the wait's bound.
    std::string text = LinkFailure.code == ComBusy ? Msg(kMsgUnitKeptBusy) : CommErrorText(LinkFailure.code);
    if (LinkFailure.detailMsg > 0) text += " " + Msg(LinkFailure.detailMsg);
    return text;
}

}  // namespace tolvex
