#include "machine/executor/JobEarlyEnd.h"

#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkMessages.h"
#include "comm/link/LinkState.h"
#include "machine/ProgramState.h"

namespace tolvex {

void ReportJobEndedEarly(int lineNumber, const std::string& lineText) {
    if (JobEndedByOperator) return;
    std::string command;
    std::string what;
    if (LinkFailure.failed) {
        command = LinkFailure.command;
        what = LinkFailureText();
    } else {
        command = LastLineWritten();
        what = Msg(kMsgJobEndLastAnswer) + " " + LastAnswer;
    }
    // Before the first line (the set-up, an empty run list) there is none to name.
    const std::string where = lineNumber > 0 ? " " + std::to_string(lineNumber) + ": " + lineText : std::string();
    Log.AddSysLog("Err:Job ended early at line" + where + "; command " + command + ": " + what, 0);
    ShowMsg(Msg(kMsgJobEndedEarly) + where + "\r\n" + Msg(kMsgJobEndCommand) + " " + command + "\r\n" + what, MkError,
            MbOk);
}

}  // namespace tolvex
