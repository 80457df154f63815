/*
 * Runs numbered PLC events from the loaded script text, nested calls included. ExecPlcEvent
 * screens the event, saves the caller's interpreter state as a level, resets it, runs the lines
 * and restores the motion settings, then EndEvent takes the level back. RPlc holds the state
 * shared by all levels, while TPlcRun belongs to one run. Depth is both the nesting count and the
 * slot index, so push, increment, decrement and pop must stay in that order. PlcInit sets the
 * start-up state, and InstallPlcRuntime connects the commands and the runner.
 */
#include "plc/runtime/PlcRuntime.h"

#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/OutputStates.h"
#include "machine/moves/StatusRegister6.h"
#include "machine/moves/UnitSetup.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "plc/PlcCfgFile.h"
#include "plc/commands/PlcCommands.h"
#include "plc/PlcDebugHooks.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"
#include "machine/PlcSeam.h"
#include "plc/PlcText.h"
#include "stats/StateTags.h"
#include "stats/StatsRecord.h"
#include "machine/moves/Overrides.h"

namespace tolvex {
namespace {

// The log viewer (TErrLogDialog) is shown through the seam; the text names
// the ring to switch to ("3" the PLC log), empty keeps the one shown.
void ShowLogViewer(const std::string& ring) { Op().Show(Display::LogViewer, ring); }

std::string Ip1() { return std::string(1, Glob.IpAdr); }

// Events 120 and 121 are exempt from the buffer delete, from the reactions to a failure, and from
// leaving an error text behind.
bool SpindleCheckEvent(int n) { return n == 120 || n == 121; }

std::string Seconds(uint64_t ms) { return Trim(FormatFixed3(static_cast<long double>(ms) / 1000.0L)); }

// Why an event runs nothing and succeeds; false when it is to run.
bool NothingToRun(int n) {
    const TRPlc& p = RPlc;
    const std::string path = PlcCfgPath(p.PlcCfgName);
    if (p.PlcCfgName.empty() || path.empty() || !FileExists(path)) return true;
    if (p.EventNames.empty()) {
        Log.AddSysLog("Err:Plc NoEventlist " + std::to_string(n), 5212);
        return true;
    }
    // Callers use fixed numbers that a file may not define: those run empty.
    if (n < 0 || static_cast<size_t>(n) >= p.EventBodies.size() || p.EventBodies[static_cast<size_t>(n)].empty())
        return true;
    // RunPlc still belongs to the caller here, as the reset comes later: a level that has it at 0
    // starts no nested event.
    if (!p.RunPlc) return true;
    if ((n == 32 || n == 33) && OutputStates.SpindleOn) {
        Log.AddSysLog("Err:Tool release with spindle on");
        return true;
    }
    return false;
}

// The lines of the event, each run by its mode; false when a line left an
// error that ends the event.
bool RunLines(TPlcRun& run, const std::string& body, bool& haltRaised) {
    TRPlc& p = RPlc;
    size_t pos = 0;
    // The loop ends when just one line break is left. Before that, a line that is empty and no
    // comment ends the event with success, and so does text without a closing line break: in
    // "A\r\n\r\nB\r\n" B is not reached.
    while (pos < body.size() && body.compare(pos, std::string::npos, "\r\n") != 0) {
        const size_t eol = body.find("\r\n", pos);
        bool comment = false;
        const std::string line =
            eol == std::string::npos ? std::string() : PlcLineCommand(body.substr(pos, eol - pos), comment);
        ++run.lineCounter;
        if (line.empty()) {
            if (!comment) return true;
            pos = eol + 2;
            continue;
        }
        p.DebugLine = run.lineCounter;
        run.line = line;
        const std::string upper = UpperCaseStr(line);
        // These two go to the interpreter in either mode; with CmdMode set they would otherwise be
        // sent out as instructions.
        if (upper == "CMD" || upper == "INS") {
            ExecPlcLine(run);
        } else {
            if (p.CmdMode)
                SendPlcInstruction(run);
            else
                ExecPlcLine(run);
            // Taken before the error test, so a line that both aborts and fails still reports the
            // abort.
            haltRaised = haltRaised || Halted;
            if (!p.ErrorText.empty()) return false;
        }
        pos = eol + 2;
    }
    return true;
}

// A run that moved the main interpolator gives it back as it found it.
bool RestoreAfterMoves(TPlcRun& run) {
    if (!run.ip1Moved) return true;
    if (!IntrPending && !SpindleCheckEvent(run.event) && PlcSendCommand(Ip1() + "D") != 0)
        return PlcFail("Err:event end (buffer delete)");
    // The factor goes out as a whole percentage: 0.75 becomes XM75. Whether the send succeeded is
    // passed on to the booking, whose answer decides.
    if (!BookUnitFeedOverride(FeedOverride, PlcSendCommand(Ip1() + "XM" + std::to_string(RoundHalfEven(FeedOverride * 100))) == 0))
        return PlcFail("Err:event end (VelMul restore)");
    if (PlcSendCommand(Ip1() + "V" + std::to_string(LastSpeedValue)) != 0) return PlcFail("Err:event end (Vel restore)");
    run.ip1Moved = false;
    return true;
}

void StartLevel(TPlcRun& run) {
    TRPlc& p = RPlc;
    run.result = false;
    run.lineCounter = 0;
    // The push comes before the reset, which overwrites the caller's fields in RPlc. Depth rises
    // only afterwards, so the slot is the caller's depth and the start and end log lines show the
    // same number.
    PushPlcLevel(run);
    ResetPlcEventState(run);
    if (p.PlcStatBar) SetStatePlc(run.name);
    if (!p.TestMode)
        Log.AddSysLog("Sys:=== StartPlcEvent:" + std::to_string(run.event) + "-" + run.name +
                      " (Depth=" + std::to_string(p.Depth) + ") ===");
    ++p.Depth;
    if (PlcStepping()) {
        PlcDebug().SaveRows();
        PlcDebug().MarkEvent(run.event, false);
        PlcDebug().ShowEvent(run.event);
        PlcDebug().ShowLine(run.event, 1, "žádný", false, false, true);
    }
    if (p.TestMode)
        PlcTrace("Sys:=== TestEvent:" + std::to_string(run.event) + "-" + run.name +
                 " (Depth=" + std::to_string(p.Depth) + ") " + run.name + " ===");
    run.calc = std::make_unique<TCalcul>();
    InitInterruptMasksIp1();
}

void FailureReactions(const TPlcRun& run) {
    const TRPlc& p = RPlc;
    if (run.result || SpindleCheckEvent(run.event)) return;
    if (p.PlcShowError) ShowLogViewer("");
    if (p.PlcErrStopMach && TestSR6Bit6(Ip1())) {
        HaltRequest = MoveStopped = true;
        Log.AddSysLog("Sys:Flag HALT");
        PlcSendCommand(Ip1() + "H");
    }
    if (p.PlcErrStopProc && TestSR6Bit6(Ip1())) PlcSendCommand(Ip1() + "H");
}

void EndEvent(TPlcRun& run, bool levelSaved, uint64_t runStart) {
    TRPlc& p = RPlc;
    p.LastDepth = p.Depth;
    // No level was pushed when the depth check or the override reset failed; a pop would then load
    // a foreign slot into the caller's state.
    if (levelSaved && p.Depth > 0) {
        // Decremented first, because PopPlcLevel reads the slot at Depth. ErrorText is not part of
        // a level and so outlives the pop.
        --p.Depth;
        PopPlcLevel();
    }
    const std::string tag = std::to_string(run.event) + "-" + run.name;
    const std::string depth = std::to_string(p.Depth);
    if (p.TestMode) {
        PlcTrace("=== EndEvent:" + tag + " (Depth=" + depth + ", Time=" + Seconds(GetTickCount64ms() - runStart) +
                 "s) ===");
        if (!p.ErrorText.empty()) PlcCmdResult(false, "Error, test stopped.", run);
        if (p.Depth == 0) {
            PlcTrace(p.ErrorText.empty() ? "[[[ TEST OK! ]]]" : "[[[ TEST FAILED, ERRORS ]]]");
            ShowLogViewer("3");
        }
    } else {
        // After a depth overflow there is no LevelStart entry to read, so the run's own start time
        // serves.
        const bool inLevels = p.Depth >= 0 && p.Depth <= kPlcMaxDepth;
        const uint64_t started = inLevels ? p.LevelStart[static_cast<size_t>(p.Depth)] : runStart;
        Log.AddSysLog("Sys:=== EndPlcEvent:" + tag + " (Depth=" + depth +
                      ", Result=" + (run.result ? "TRUE" : "FALSE") +
                      ", Time=" + Seconds(GetTickCount64ms() - started) + "s) ===");
        FailureReactions(run);
        InitInterruptMasksIp1();
    }
    if (p.PlcStatBar) ClearStatePlc(run.name);
    if (MoveStopped) HaltRequest = MoveStopped = false;
    if (p.Depth == 0) PlcEventRunning = false;
    // Comes after the test verdict, which still reads the text; the caller then finds none.
    if (SpindleCheckEvent(run.event)) p.ErrorText.clear();
    Log.AddComLog(" [Main] ;=== Konec Plc E=" + std::to_string(run.event) + " D=" + depth + " ===");
    if (PlcStepping() && PlcDebug().Visible()) {
        PlcDebug().ShowLine(run.event, PlcDebug().LastRow(), "", false, false, true);
        PlcDebug().MarkEvent(run.event, false);
        PlcDebug().WaitForStep();
        p.DebugStepDone = 0;
        PlcDebug().RestoreRows();
        if (p.Depth == 0) {
            PlcDebug().Close();
            p.PrevEventsCount = 0;
        }
    }
}

}  // namespace

// A call that NothingToRun turns away leaves depth, statistics and levels untouched. A line may
// start another event, which comes back in here with Depth one higher.
bool ExecPlcEvent(int n) {
    TRPlc& p = RPlc;
    const uint64_t runStart = GetTickCount64ms();
    if (NothingToRun(n)) return true;

    // An abort from before the event, or raised by one of its lines, must
    // outlive the event, although every later send clears the flag.
    bool haltRaised = Halted;
    TPlcRun run;
    run.event = n;
    run.name = PlcEventName(n);
    if (p.Depth == 0) {
        // Only the outermost event clears the slots; a nested one would wipe its callers' saved
        // states.
        ClearPlcLevels();
        PlcEventRunning = true;
        p.PrevEventsCount = 0;
    }
    ++Rstatistic.PlcStart;
    Log.AddComLog(" [Main] ;=== Zacatek Plc E=" + std::to_string(n) + "-" + run.name +
                  " D=" + std::to_string(p.Depth) + " ===");
    bool levelSaved = false;
    // A start from a wait of the deepest event would have no level to save.
    if (p.Depth < 0 || p.Depth > kPlcMaxDepth) {
        // Depth equal to kPlcMaxDepth is still allowed: that event runs at one more, and an event
        // started from it fails here.
        p.ErrorText = "Err:EventLevel overflow";
        run.result = false;
    } else {
        p.LevelStart[static_cast<size_t>(p.Depth)] = runStart;
        if (!BookUnitFeedOverride(1, PlcSendCommand(Ip1() + "XM100") == 0)) {
            p.ErrorText = "Error:F-over reset";
            run.result = false;
        } else {
            levelSaved = true;
            StartLevel(run);
            // The run reads its own copy: a wait of one of its lines lets the
            // editor load another file or store another text meanwhile.
            const std::string body = p.EventBodies[static_cast<size_t>(n)];
            const bool linesDone = RunLines(run, body, haltRaised);
            if (linesDone && RestoreAfterMoves(run)) {
                // An expiry without AllowExpire counts as failure even though the lines ran: Error
                // keeps the result false.
                if (p.Expired && !p.AllowExpire) p.Error = 1;
                if (!p.Error) run.result = true;
            }
        }
    }
    haltRaised = haltRaised || Halted;
    EndEvent(run, levelSaved, runStart);
    if (haltRaised) Halted = true;
    // The error flag is not one of the saved levels: an event that succeeded
    // (ENDEVENT=TRUE sets it) must leave its caller nothing to take up.
    if (run.result) {
        // Only on success: after a failure ErrorText stays, so the calling event's RunLines can
        // see it and end as well.
        p.Error = 0;
        p.ErrorText.clear();
        p.PendingError.clear();
    }
    return run.result;
}

void InstallPlcRuntime() {
    RegisterPlcCommands();
    InstallPlcEventRunner(ExecPlcEvent);
}

// The field list has to match PopPlcLevel: a field missing in either would leak from a nested
// event into its caller. Event is the exception; it comes from the run, is used by the stack dump
// and is not restored.
RPlcDepth CurrentPlcLevel(const TPlcRun& run) {
    const TRPlc& p = RPlc;
    RPlcDepth l;
    l.Event = run.event;
    l.Adr = p.Adr;
    l.Speed = p.Speed;
    l.Timeout = p.Timeout;
    l.CntEdge = p.CntEdge;
    l.CmdMode = p.CmdMode;
    l.IfActive = p.IfActive;
    l.CaseActive = p.CaseActive;
    l.CaseType = p.CaseType;
    l.CaseTable = p.CaseTable;
    l.CaseCount = p.CaseCount;
    l.Condition = p.Condition;
    l.Expired = p.Expired;
    l.RunPlc = p.RunPlc;
    l.AllowExpire = p.AllowExpire;
    l.DebugLine = p.DebugLine;
    return l;
}

// ExecPlcEvent has checked that Depth lies between 0 and kPlcMaxDepth; the slot index is not
// checked here.
void PushPlcLevel(const TPlcRun& run) { RPlc.Levels[static_cast<size_t>(RPlc.Depth)] = CurrentPlcLevel(run); }

void PopPlcLevel() {
    TRPlc& p = RPlc;
    const RPlcDepth& l = p.Levels[static_cast<size_t>(p.Depth)];
    p.Adr = l.Adr;
    p.Speed = l.Speed;
    p.Timeout = l.Timeout;
    p.CntEdge = l.CntEdge;
    p.CmdMode = l.CmdMode;
    p.IfActive = l.IfActive;
    p.CaseActive = l.CaseActive;
    p.CaseType = l.CaseType;
    p.CaseTable = l.CaseTable;
    p.CaseCount = l.CaseCount;
    p.Condition = l.Condition;
    p.Expired = l.Expired;
    p.RunPlc = l.RunPlc;
    p.AllowExpire = l.AllowExpire;
    p.DebugLine = l.DebugLine;
}

// Gives each event a blank interpreter, so open IF and CASE blocks or a timeout of the caller do
// not act in the nested one; PopPlcLevel brings the saved ones back. Error and the error texts are
// not saved, so the caller's are lost here.
void ResetPlcEventState(TPlcRun& run) {
    TRPlc& p = RPlc;
    run.value = 0;
    run.line.clear();
    run.keyword.clear();
    p.CurrentKeyword.clear();
    p.CmdMode = 0;
    p.Adr = 'N';
    p.Speed = 0;
    p.Timeout = 0;
    p.CntEdge = -2;
    p.IfActive = p.Condition = p.Expired = p.CaseActive = p.CaseType = p.Error = p.AllowExpire = 0;
    p.ErrorText.clear();
    p.PendingError.clear();
    p.RunPlc = 1;
    p.CaseCount = 0;
    p.DebugLine = 0;
    p.CaseTable.fill(RPlcCase{});
}

void ClearPlcLevels() { RPlc.Levels.fill(RPlcDepth{}); }

void PlcInit() {
    TRPlc& p = RPlc;
    p.SelectedEvent = -1;
    p.Depth = p.LastDepth = 0;
    p.Adr = 'N';
    p.Timeout = 0;
    p.CntEdge = -2;
    p.Speed = 0;
    p.CmdMode = p.IfActive = p.CaseActive = p.AllowExpire = 0;
    p.RunPlc = 1;
    p.StackDumpText.clear();
    p.CaseCount = 0;
    if (p.PlcCfgName.empty()) {
        // With an empty name NothingToRun also turns every event away, without a log line of its
        // own.
        p.Use = 0;
        Log.AddSysLog("Sys:Plc:No CFG file");
        return;
    }
    LoadPlcCfg(p.PlcCfgName);
}

}  // namespace tolvex
