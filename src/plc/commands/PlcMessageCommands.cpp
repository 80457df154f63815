/*
 * Registers the PLC commands that open a message box or close one. The message keywords share one
 * handler, which takes its box kind and prefixes from a table row and either traces and shows the
 * text or, in test mode, reports it as the line's result. A row added to the table is registered
 * with the others.
 */
#include <string>

#include "dialogs/MessageBox.h"
#include "plc/commands/PlcCommands.h"
#include "plc/PlcKeywords.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"

namespace tolvex {
namespace {

struct MsgKindRow {
    const char* keyword;
    const char* boxPrefix;
    int kind;
    const char* tracePrefix;
    const char* reportPrefix;
};

// The information message keeps the warning's kind, as operators know it.
const MsgKindRow kMessages[] = {
    {"MSG", "PLC:", MkInfo, "Msg:", "PLC Message:"},
    {"MSGERR", "PLC:", MkError, "MsgErr:", "PLC Message:"},
    {"MSGWARN", "PLC:", MkWarning, "MsgWarn:", "PLC Message:"},
    {"MSGINFO", "PLC:", MkWarning, "MsgInfo:", "PLC Message:"},
    {"MSGDBG", "PLC Debug:", MkInfo, "MsgDbg:", "PLC Debug message:"},
};

bool Message(TPlcRun& run) {
    TRPlc& p = RPlc;
    const MsgKindRow* row = &kMessages[0];
    for (const MsgKindRow& r : kMessages)
        if (run.keyword == r.keyword) row = &r;
    // Debug messages need PlcDebug, and inside an IF branch whose condition failed also
    // PlcIgnoreConds. One held back returns true, so it does not fail the line.
    if (run.keyword == "MSGDBG") {
        const bool skipped = p.IfActive && !p.Condition;
        if (!p.PlcDebug || (skipped && !p.PlcIgnoreConds)) return true;
    }
    std::string text = run.argument;
    if (!PlcExpandText(text)) return false;
    if (p.TestMode) {
        PlcCmdResult(true, row->reportPrefix + text, run);
    } else {
        PlcTrace(row->tracePrefix + text);
        ShowMsg(row->boxPrefix + text, row->kind, MbOk, 0);
    }
    // ErrorText left over from a text that is not a number must not outlive a message that was
    // delivered.
    p.ErrorText.clear();
    return true;
}

// An event run while the box waits (a user input's) may end the wait.
bool MsgClose(TPlcRun& run) {
    run.result = true;
    CloseMsgBox();
    return true;
}

}  // namespace

void RegisterPlcMessageCommands() {
    for (const MsgKindRow& r : kMessages) RegisterPlcCommand(r.keyword, Message);
    RegisterPlcCommand("MSGCLOSE", MsgClose);
}

}  // namespace tolvex
