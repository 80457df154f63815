#include "machine/executor/JobEarlyEnd.h"

#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkMessages.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "comm/link/SilentUnitCheck.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/InterruptCause.h"
#include "machine/ProgramState.h"
#include "machine/SpindleSeam.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/io/OwedOutputs.h"
#include "machine/moves/HaltToRest.h"
#include "machine/moves/ResumeAfterLinkError.h"
#include "machine/Positions.h"
#include "tools/SpindleTool.h"
#include "machine/states/LinkLossState.h"

namespace tolvex {
namespace {

constexpr int kMsgSpindleToolUnknown = 578;

// What the job ended on, taken before the stop's own exchanges replace the
// last command and answer.
struct EndCause {
    std::string command;
    std::string what;
};

EndCause TakeCause() {
    // A unit that lost its state is the cause, whatever failed after it.
    if (!UnitResetCause.empty()) return {std::string(1, Glob.IpAdr) + "P4", UnitResetCause};
    if (LinkFailure.failed) return {LinkFailure.command, LinkFailureText()};
    // A give-up whose record a later exchange replaced is still the cause.
    if (GiveUpLatched()) return {GivenUp().command, CommErrorText(GivenUp().code)};
    // A PLC event that failed halted the run: the last line on the link
    // is only what the failure's own clean-up sent.
    if (!HaltEventCause.empty()) return {"PLC", HaltEventCause};
    return {LastLineWritten(), Msg(kMsgJobEndLastAnswer) + " " + LastAnswer};
}

// After a give-up the command may have run or not: where the program thinks
// the axes are is taken from the unit, read once they stand, so that
// nothing after the job moves from a place the machine is not at.
void ReadPositionBack() {
    if (!FollowUnitAfterLinkErrorIp1()) {
        Log.AddSysLog("Err:Job end, position not read back", 0);
        return;
    }
    DestSteps = CurSteps;
}

// The stop reports through the job's end, once: its sends show no box, and
// the cause the job ended on stays the one told.
bool StopAxes() {
    const bool halted = Halted;
    const uint8_t report = ComErrReport;
    const TLinkFailure cause = LinkFailure;
    ComErrReport = 0;
    Halted = false;
    const bool stand = BringIp1ToRest(false);
    if (stand && GiveUpLatched() && LinkOpen) ReadPositionBack();
    ComErrReport = report;
    LinkFailure = cause;
    Halted = halted;
    return stand;
}

// The spindle and the outputs off, their sends showing no box (the job's
// end tells); the outputs left on, as the box's lines.
std::string OutputsOffQuietly() {
    const uint8_t report = ComErrReport;
    const TLinkFailure cause = LinkFailure;
    const bool halted = Halted;
    ComErrReport = 0;
    Halted = false;
    SpindleControl(SpindleOff, 0);
    OutputsOffExceptDisable();
    // One the unit never took the switch-off of goes to it now, while it
    // answers; what still is not taken is told below.
    SwitchOffOwedOutputs();
    ComErrReport = report;
    LinkFailure = cause;
    Halted = halted;
    return OwedOutputsToTell();
}

}  // namespace

void EndJobEarly(int lineNumber, const std::string& lineText) {
    const EndCause cause = TakeCause();
    // A main unit that stayed silent is asked once more before the stop
    // talks to it: silent again, the link is lost and the stop and the
    // clean-up end at once, without a failure box each.
    if (LinkFailure.failed) CheckSilentMainUnit();
    const bool stand = StopAxes();
    if (!stand) Log.AddSysLog("Err:Job end, axes not seen to stand", 0);
    std::string notStanding = stand ? std::string() : "\r\n" + Msg(kMsgAxesNotSeenStanding);
    // A lost link is told with the end, and how it comes back.
    if (LinkLost) notStanding += "\r\n" + LinkLostText();
    if (JobEndedByOperator) {
        if (!stand) ShowMsg(Msg(kMsgAxesNotSeenStanding), MkError, MbOk);
        return;
    }
    // The outputs go off once the axes stand, before the box: one the unit
    // never took the switch-off of is told in it, as part of this failure.
    std::string leftOn = OutputsOffQuietly();
    // A tool change given up on left the spindle's tool unknown: the
    // magazine is locked until the operator confirms it.
    if (SpindleTool.Unknown) leftOn += (leftOn.empty() ? "" : "\r\n") + Msg(kMsgSpindleToolUnknown);
    // Before the first line (the set-up, an empty run list) there is none to name.
    const std::string where = lineNumber > 0 ? " " + std::to_string(lineNumber) + ": " + lineText : std::string();
    Log.AddSysLog("Err:Job ended early at line" + where + "; command " + cause.command + ": " + cause.what, 0);
    ShowMsg(Msg(kMsgJobEndedEarly) + where + "\r\n" + Msg(kMsgJobEndCommand) + " " + cause.command + "\r\n" +
                cause.what + notStanding + (leftOn.empty() ? std::string() : "\r\n" + leftOn),
            MkError, MbOk);
}

}  // namespace tolvex
