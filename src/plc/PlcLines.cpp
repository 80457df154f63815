/*
 * Runs one command-mode line of a PLC event and decides how it ends. ExecPlcLine splits the line,
 * walks the keyword table in order and calls the handler of the first row that applies; the line
 * then normally leaves through PlcDoneExit or PlcErrorExit. RPlc carries the IF, time-out and
 * error state from one line to the next, while TPlcRun belongs to one run of an event. A catchable
 * error is parked by its own line and becomes final on a later one unless IF ERROR takes it up.
 */
#include <string>

#include "base/Log.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "config/KeySplit.h"
#include "machine/MachineFlags.h"
#include "plc/PlcDebugHooks.h"
#include "plc/PlcKeywords.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

bool IsEventEnd(const std::string& text) {
    return text.empty() || text == "ENDEVENT=TRUE" || text == "ENDEVENT=FALSE" || text == "ENDPLC=TRUE" ||
           text == "ENDPLC=FALSE";
}

void DebugUpdate(const TPlcRun& run) {
    if (PlcStepping()) PlcDebug().ShowLine(run.event, RPlc.DebugLine, run.line, false, false, false);
}

bool Applies(PlcWhen when, bool skipped) {
    switch (when) {
    case PlcWhen::Always:
        return true;
    case PlcWhen::Exec:
        return !skipped;
    case PlcWhen::CaseOpen:
        return RPlc.CaseActive != 0;
    case PlcWhen::StackDump:
        return RPlc.PlcDebug && (!skipped || RPlc.PlcIgnoreConds);
    }
    return false;
}

// One IF state, not a stack: the first ENDIF closes whatever IF is open. A
// skipped block counts as an expired wait that a condition took up.
void EndIf(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (p.TestMode) {
        PlcCmdResult(true, "", run);
        PlcDoneExit(run);
        return;
    }
    PlcTrace(run.line);
    // Both flags are needed: on the next line ExpiredCheck clears the pair quietly, while Expired
    // alone would end in "Unhandled timeout expired".
    if (p.IfActive && !p.Condition) p.Expired = p.AllowExpire = 1;
    p.IfActive = p.Condition = 0;
    p.ErrorText = p.PendingError;
    PlcErrorExit(run);
}

// ENDEVENT and ENDPLC end the event through the error exit, deferred like
// a catchable error so that an IF ERROR right after them can take them up.
void EndEvent(TPlcRun& run) {
    TRPlc& p = RPlc;
    const std::string& v = run.argument;
    if (v != "TRUE" && v != "FALSE") {
        p.ErrorText = run.keyword + (run.keyword == "ENDEVENT" ? " Event result not set" : " Plc result not set");
        PlcErrorExit(run);
        return;
    }
    if (p.TestMode) {
        PlcCmdResult(true, "", run);
        PlcDoneExit(run);
        return;
    }
    PlcTrace(run.line);
    p.ErrorText = run.keyword + "=" + v;
    // Error makes PlcErrorExit park the text for the next line. "ENDEVENT=TRUE" is the exception:
    // it is let through and ends the event at once.
    p.Error = 1;
    PlcErrorExit(run);
}

// Only ENDIF, ENDEVENT and ENDPLC arrive here; the two check rows are also OwnExit, but the
// dispatch deals with them before it looks at `use`.
void RunOwn(const PlcKeywordRow& row, TPlcRun& run) {
    if (std::string(row.keyword) == "ENDIF")
        EndIf(run);
    else
        EndEvent(run);
}

// INS and CMD switch between raw unit instructions and commands.
bool ModeCommand(TPlcRun& run) {
    const bool ins = run.keyword == "INS";
    // CmdMode is true for raw instructions (INS) and false for commands (CMD), the reverse of what
    // the name suggests; PlcCmdResult reads it the same way.
    RPlc.CmdMode = ins;
    if (RPlc.TestMode)
        PlcCmdResult(true, ins ? "Instruction mode" : "Command mode", run);
    else
        PlcTrace(run.line);
    return true;
}

// The constant exists for its initialiser, which registers both keywords before any event can run.
const bool modeCommandsRegistered = [] {
    RegisterPlcCommand("INS", ModeCommand);
    RegisterPlcCommand("CMD", ModeCommand);
    return true;
}();

}  // namespace

void PlcTrace(const std::string& text) { Log.AddPlcLog("Plc:" + text); }

// On failure the result line comes from RPlc.ErrorText, so that must still be set at the call;
// `text` is used only when the line is empty outside instruction mode.
void PlcCmdResult(bool ok, const std::string& text, const TPlcRun& run) {
    if (ok) {
        PlcTrace("CMD OK: " + run.line);
        if (!text.empty()) PlcTrace("Result=" + text);
        return;
    }
    if (RPlc.CmdMode)
        PlcTrace("INS Err: " + run.line);
    else
        PlcTrace(run.line.empty() ? text : "CMD Err: " + run.line);
    PlcTrace("Result=" + RPlc.ErrorText);
}

void PlcDoneExit(TPlcRun& run) {
    DebugUpdate(run);
    run.line.clear();
}

void PlcErrorExit(TPlcRun& run) {
    TRPlc& p = RPlc;
    // The first pass moves the text to PendingError and returns. When PendingCheck brings it back,
    // PendingError is no longer empty, so the same text falls through and is treated as final.
    if (p.Error && !p.ErrorText.empty() && p.PendingError.empty() && p.ErrorText != "ENDEVENT=TRUE") {
        p.PendingError = p.ErrorText;
        p.ErrorText.clear();
        DebugUpdate(run);
        return;
    }
    // Stands after the deferral, so the bytes a move forced stay in force while an error is only
    // parked. Clearing the flag keeps a second exit from restoring them again.
    if (run.moveStateSaved) {
        FeedOverrideHold = run.savedFeedOverrideHold;
        LoadedJob.JobWithoutRotaryFeed = run.savedNoFourthAxisFeed;
        run.moveStateSaved = false;
    }
    if (IsEventEnd(p.ErrorText)) {
        // The result is the word after "=": "ENDPLC=TRUE" gives true, "ENDPLC=FALSE" false.
        const size_t eq = p.ErrorText.find('=');
        run.result = eq != std::string::npos && p.ErrorText.substr(eq + 1) == "TRUE";
    } else {
        if (!p.TestMode)
            Log.AddSysLog("Err:PlcEvent:" + std::to_string(run.event) + "-" + run.name +
                              " Line:" + std::to_string(run.lineCounter) + "=" + p.ErrorText,
                          6153);
        else
            PlcCmdResult(false, run.report.empty() ? p.ErrorText : run.report, run);
        run.line.clear();
    }
    DebugUpdate(run);
}

void ExecPlcLine(TPlcRun& run) {
    TRPlc& p = RPlc;
    run.keyword.clear();
    run.argument.clear();
    run.report.clear();
    // Only the keyword and argument are upper case; run.line keeps the spelling as written for
    // handlers and log lines.
    SplitKeyValue(UpperCaseStr(run.line), run.keyword, run.argument);
    p.CurrentKeyword = run.keyword;

    if (PlcStepping() && p.DebugLine > 0) {
        PlcDebug().ShowLine(run.event, p.DebugLine, run.line, false, true, false);
        PlcDebug().Show();
        PlcDebug().WaitForStep();
        p.DebugStepDone = 0;
        PlcDebug().ShowLine(run.event, p.DebugLine, run.line, true, true, false);
    }
    if (p.Depth > kPlcMaxDepth || p.Depth < 0) {
        p.ErrorText = "Err:EventLevel overflow";
        PlcErrorExit(run);
        return;
    }

    const bool skipped = p.IfActive && !p.Condition;
    // Inside the switch, `continue` goes to the next row and `break` goes on to the `when` test
    // below.
    for (const PlcKeywordEntry& e : PlcKeywordTable()) {
        const PlcKeywordRow& row = e.row;
        switch (row.test) {
        case PlcTest::ExpiredCheck:
            if (!p.Expired) continue;
            if (!p.AllowExpire) {
                p.ErrorText = "Unhandled timeout expired";
                PlcErrorExit(run);
                return;
            }
            // An allowed expiry is used up here and the walk goes on, so the current line still
            // runs.
            p.Expired = p.AllowExpire = 0;
            continue;
        case PlcTest::PendingCheck:
            if (!p.Error) continue;
            p.ErrorText = p.PendingError;
            PlcErrorExit(run);
            return;
        case PlcTest::Equals:
            if (run.keyword != row.keyword) continue;
            break;
        case PlcTest::Contains:
            if (run.keyword.find(row.keyword) == std::string::npos) continue;
            break;
        }
        // A row that does not apply is passed over, not refused. A MSG line in a skipped IF block
        // finds no other row and ends in the quiet exit below the loop; an ENDCASE with no CASE
        // open and nothing skipped ends as an unknown command.
        if (!Applies(row.when, skipped)) continue;
        if (row.use == PlcResultUse::OwnExit) {
            RunOwn(row, run);
            return;
        }
        // A command whose area is not there yet is unknown to this program.
        if (!e.handler) break;
        const bool ok = e.handler(run);
        if (row.use == PlcResultUse::Ignored || (ok && row.use == PlcResultUse::Used))
            PlcDoneExit(run);
        else if (!ok)
            PlcErrorExit(run);
        return;
    }
    // STACKDUMP is a known keyword even when its debug condition keeps the row from applying, so
    // it must not be reported as unknown.
    if (skipped || run.keyword == "STACKDUMP") {
        PlcDoneExit(run);
        return;
    }
    if (p.ErrorText.empty()) p.ErrorText = "Unknown command:" + run.line;
    PlcErrorExit(run);
}

}  // namespace tolvex
