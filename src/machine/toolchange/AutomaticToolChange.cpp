#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "machine/MachineFlags.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/ProgramState.h"
#include "machine/io/IpOutputs.h"
#include "machine/OutputStates.h"
#include "machine/moves/AxesAtRest.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/ToolMeasure.h"
#include "machine/toolchange/AtcRetryDialogLogic.h"
#include "machine/toolchange/ToolChange.h"
#include "machine/toolchange/ToolChangeEvents.h"
#include "machine/toolchange/ToolChangeSteps.h"
#include "machine/PlcSeam.h"
#include "stats/StatsRecord.h"
#include "tools/SpindleTool.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolQueries.h"

namespace tolvex {
namespace {

constexpr int kChangeStart = 4;
constexpr int kChangeEnd = 5;
constexpr int kRetryDialogEvent = 174;

// The stages in their order, each named by the retry point that resumes it.
constexpr int kStages[] = {1, 2, 3, 4, 11, 5, 6, 7, 8, 9};

// What one call keeps across its retries.
struct AtcRun {
    int tool = 0;
    AtcLamps lamps{};
    int retryPoint = 0;
    bool magazineOpen = false;
    bool oldFromMagazine = false;
    int oldTool = 0;
    int attempts = 0;
};

// How a stage ends: on to the next, to the error handling (with or without
// its closing event 5), or out of the change.
enum class Go { On, Error, ErrorClosed, Failed, Done };

const TRSens& Fixed() { return Glob.RSens[SensFixed]; }
bool FixedInUse() { return Fixed().Use != 0; }
bool CheckBeforeUnload() { return Glob.CorrectionUsage > 0 && Glob.DynamicCorrectionCheck && FixedInUse(); }
bool MeasureAfterLoad() { return Glob.CorrectionUsage > 0 && Glob.RVymenaNastroje.MeaAfterTC; }
size_t ToolIndex(int tool) { return static_cast<size_t>(tool < 0 ? -tool : tool); }

void FlagHalt() {
    HaltRequest = true;
    Log.AddSysLog("Sys:Flag HALT");
}

// Event 4 or 5 with the retry rule, the magazine-opened flag and the lamp
// following it.
bool MagazineEvent(AtcRun& r, int event, int point) {
    r.retryPoint = point;
    const bool open = event == kChangeStart;
    const AtcPhase lamp = open ? AtcPhStart : AtcPhEnd;
    if (!RunToolEvent(event, open ? StrOutIntAtcRetryStart : StrOutIntAtcRetryEndWPlc)) {
        r.lamps[lamp] = LampError;
        return false;
    }
    r.magazineOpen = open;
    r.lamps[lamp] = LampOk;
    return true;
}

Go CloseBetween(AtcRun& r, int point) {
    if (MagazineEvent(r, kChangeEnd, point)) return Go::On;
    FlagHalt();
    return Go::ErrorClosed;
}

// The stored trigger height of the tool in the spindle against a new measurement.
bool WithinCorrection(long double measured) {
    return CheckCorrectionDiff(DynamicCorrections[ToolIndex(SpindleTool.AktTool)].Length - measured);
}

Go CheckBeforeUnloadStage(AtcRun& r) {
    r.retryPoint = 2;
    AxisPos4 result;
    bool measured = false;
    const int tries = Fixed().TryCnt > 0 ? Fixed().TryCnt : 1;
    for (int i = 0; i < tries && !measured && !MoveStopped; ++i) measured = MeasureToolCorrection(result);
    if (!measured || !WithinCorrection(result.Z)) {
        if (measured) Log.AddSysLog("Err:Check tool before unload FAILED", 6129);
        r.lamps[AtcPhCheck] = LampError;
        return Go::Error;
    }
    Log.AddSysLog("Sys:Check tool before unload OK");
    r.lamps[AtcPhCheck] = LampOk;
    return Go::On;
}

// The state after a step: the spindle's fields as they are, saved. A step
// whose action ran unconfirmed is saved as the unit left it, then fails.
Go SavedAfterStep(StepEnd end) {
    RefreshToolTag();
    if (!SaveToolChangeState()) {
        Log.AddSysLog("Sys:Automatic ToolChange End (err4)");
        return Go::Failed;
    }
    return end == StepEnd::Done ? Go::On : Go::Error;
}

Go UnloadStage(AtcRun& r) {
    r.retryPoint = 4;
    r.oldTool = SpindleTool.AktTool;
    r.oldFromMagazine = Tools().IsToolInMagazine(r.oldTool);
    const int previousLast = SpindleTool.LastTool;
    SpindleTool.LastTool = SpindleTool.AktTool;
    const StepEnd end = r.oldFromMagazine ? AtcUnload() : ManualUnload();
    if (end == StepEnd::Failed) {
        SpindleTool.AktTool = SpindleTool.LastTool;
        SpindleTool.LastTool = previousLast;
        SetToolLengthCorr();
        r.lamps[AtcPhUnload] = LampError;
        return Go::Error;
    }
    // The tool is out: the fields and the saved state say so before anything
    // else may fail, so that an ended change leaves an empty spindle behind.
    r.lamps[AtcPhUnload] = end == StepEnd::Done ? LampOk : LampError;
    SpindleTool.AktTool = 0;
    SpindleTool.LastTool = r.oldTool;
    SpindleTool.ToolLengthCorr = 0;
    return SavedAfterStep(end);
}

Go LoadStage(AtcRun& r) {
    r.retryPoint = 6;
    const int remembered = SpindleTool.LastTool;
    SpindleTool.LastTool = SpindleTool.AktTool;
    SpindleTool.AktTool = r.tool;
    SetToolLengthCorr();
    const StepEnd end = Tools().IsToolInMagazine(r.tool) ? AtcLoad() : ManualLoad();
    if (end == StepEnd::Failed) {
        SpindleTool.AktTool = SpindleTool.LastTool;
        SpindleTool.LastTool = remembered;
        SetToolLengthCorr();
        r.lamps[AtcPhLoad] = LampError;
        return Go::Error;
    }
    r.lamps[AtcPhLoad] = end == StepEnd::Done ? LampOk : LampError;
    SpindleTool.LastTool = remembered;
    return SavedAfterStep(end);
}

Go MeasureStage(AtcRun& r) {
    r.retryPoint = 8;
    AxisPos4 result;
    if (!MeasureToolCorrection(result) || (Glob.DynamicCorrectionCheck && !WithinCorrection(result.Z))) {
        r.lamps[AtcPhMeasure] = LampError;
        return Go::Error;
    }
    DynamicCorrections[ToolIndex(SpindleTool.AktTool)].Length = result.Z;
    RecalcToolCorrections();
    SetToolLengthCorr();
    r.lamps[AtcPhMeasure] = LampOk;
    if (SaveToolChangeState()) return Go::On;
    Log.AddSysLog("Sys:Automatic ToolChange End (err4)");
    return Go::Failed;
}

Go RunStage(AtcRun& r, int point) {
    const bool toolIn = SpindleTool.AktTool != 0;
    switch (point) {
        case 1:
            if (!toolIn || !CheckBeforeUnload() || !Fixed().InToolMag || r.magazineOpen) return Go::On;
            return MagazineEvent(r, kChangeStart, 1) ? Go::On : Go::Error;
        case 2: return toolIn && CheckBeforeUnload() ? CheckBeforeUnloadStage(r) : Go::On;
        case 3:
            if (!toolIn || r.magazineOpen || !Tools().IsToolInMagazine(SpindleTool.AktTool)) return Go::On;
            return MagazineEvent(r, kChangeStart, 3) ? Go::On : Go::Error;
        case 4: return toolIn ? UnloadStage(r) : Go::On;
        case 11:
            if (!r.oldFromMagazine || !r.magazineOpen || Tools().IsToolInMagazine(r.tool)) return Go::On;
            return CloseBetween(r, 11);
        case 5:
            if (toolIn || r.magazineOpen || !Tools().IsToolInMagazine(r.tool)) return Go::On;
            return MagazineEvent(r, kChangeStart, 5) ? Go::On : Go::Error;
        case 6: return toolIn ? Go::On : LoadStage(r);
        case 7:
            if (!MeasureAfterLoad()) return Go::On;
            if (r.magazineOpen && !Fixed().InToolMag) return MagazineEvent(r, kChangeEnd, 7) ? Go::On : Go::Error;
            if (!r.magazineOpen && Fixed().InToolMag) return MagazineEvent(r, kChangeStart, 7) ? Go::On : Go::Error;
            return Go::On;
        case 8: return MeasureAfterLoad() ? MeasureStage(r) : Go::On;
        case 9:
            if (r.magazineOpen && !MagazineEvent(r, kChangeEnd, 9)) {
                FlagHalt();
                return Go::ErrorClosed;
            }
            Log.AddSysLog("Sys:Automatic ToolChange End");
            return Go::Done;
        default: return Go::On;
    }
}

// Where a Retry resumes: a failed stage's error handling closed the
// magazine, so a retried unload, load or measurement starts at the event 4
// before it, which opens the magazine again where the stage needs it open
// (and passes on while it still is).
int ResumePoint(int retryPoint) {
    switch (retryPoint) {
        case 2: return 1;
        case 4: return 3;
        case 6: return 5;
        case 8: return 7;
        default: return retryPoint;
    }
}

// From the stage of `point` to the end, or to the first stage that does not go on.
Go RunFrom(AtcRun& r, int point) {
    bool started = false;
    for (int stage : kStages) {
        started = started || stage == point;
        if (!started) continue;
        const Go go = RunStage(r, stage);
        if (go != Go::On) return go;
    }
    return Go::Done;
}

// A failed phase leaves nothing switched on and no axis moving: the
// magazine closed once (when it was open and no interrupt waits), the tool
// clamp closed, the axes standing.
void AfterError(AtcRun& r, bool closeMagazine) {
    // A cover whose opening byte was given up on is booked open: it closes
    // as an opened magazine does.
    if (closeMagazine && (r.magazineOpen || OutputStates.TCoverOn[0]) && !IntrPending) {
        const bool closed = RunPlcEvent(kChangeEnd);
        r.lamps[AtcPhEnd] = closed ? LampOk : LampError;
        if (closed) r.magazineOpen = false;
    }
    if (OutputStates.ToolReleased[0]) SetTClampOff();
    // A closing event the link gave up on is not run again, yet the cover
    // it was to shut does not stay open: its output goes off as the
    // clamp's does. A closing event that failed on its own keeps the
    // magazine as its PLC left it, for the operator to see.
    if (OutputStates.TCoverOn[0] && GiveUpLatched() && LinkOpen) SetTCoverOff();
    if (LinkOpen) WaitAxesAtRest(std::string(1, Glob.IpAdr), SendCommand);
    if (closeMagazine) FlagHalt();
}

void ClearForRetry() {
    ReadPositionIp1();
    if (IntrPending) SendIp1("D");
    HaltRequest = false;
    MoveStopped = false;
}

bool EndErr2() {
    RefreshToolTag();
    Log.AddSysLog("Sys:Automatic ToolChange End (err2)");
    return false;
}

// The operator's choice after a failed phase: Retry resumes at the retry
// point; End has been chosen, or the dialog's own event ended the change.
enum class Next { Retry, End, Ended };

Next AskHowToGoOn(AtcRun& r) {
    const int savedMode = UiMode;
    UiMode = UiAtcRetryDialog;
    Next next = Next::End;
    if (!RunToolEvent(kRetryDialogEvent, StrOutIntAtcRetryStart)) {
        Log.AddSysLog("Sys:Automatic ToolChange End (err3)");
        next = Next::Ended;
    } else {
        for (;;) {
            UpdateAtcRetryDialog(r.lamps, SpindleTool.LastTool, r.tool);
            const uint8_t choice = AskAtcRetry();
            if (choice == AtcEndNoPlc) break;
            ClearForRetry();
            if (choice == AtcRetry) {
                next = Next::Retry;
                break;
            }
            // End with PLC closes the magazine first; a failure asks again.
            if (!r.magazineOpen || IntrPending || MagazineEvent(r, kChangeEnd, r.retryPoint)) break;
        }
    }
    UiMode = savedMode;
    return next;
}

}  // namespace

bool AutomaticToolChange(int tool) {
    AtcRun r;
    r.tool = tool;
    const bool fixedInUse = FixedInUse();
    r.lamps[AtcPhCheck] = Glob.DynamicCorrectionCheck && fixedInUse ? LampWaiting : LampNotDone;
    r.lamps[AtcPhMeasure] = Glob.RVymenaNastroje.MeaAfterTC && fixedInUse ? LampWaiting : LampNotDone;
    r.lamps[AtcPhStart] = r.lamps[AtcPhEnd] = LampWaiting;
    HaltRequest = false;
    MoveStopped = false;
    Log.AddSysLog("Sys:Automatic ToolChange:AktTool=" + std::to_string(SpindleTool.AktTool) +
                  " NewTool=" + std::to_string(tool) + " Start");
    ++Rstatistic.AtcCnt;
    if (IntrPending && !RunEnabled) SendIp1("D");
    // A command given up on in this change may have run: what sent it is
    // never offered again, the change ends.
    const uint32_t giveUps = GiveUpCount();

    int point = SpindleTool.AktTool == 0 ? 5 : 1;
    for (;;) {
        ++r.attempts;
        const Go go = RunFrom(r, point);
        if (go == Go::Done) return true;
        if (go == Go::Failed) {
            // A state that could not be saved ends the change at once, but
            // what the change opened still closes; the save's halt stays.
            const bool halted = Halted;
            AfterError(r, true);
            Halted = Halted || halted;
            return false;
        }
        AfterError(r, go == Go::Error);
        if (!Glob.AllowAtcRetry || GiveUpCount() != giveUps) return EndErr2();
        const Next next = AskHowToGoOn(r);
        if (next == Next::Ended) return false;
        if (next == Next::End) {
            // The dialog showed which phase failed, and the operator chose
            // to end: the job is not told again as one that ended early on
            // whatever command the link carried last.
            JobEndedByOperator = true;
            return EndErr2();
        }
        if (r.retryPoint == 0) {
            Log.AddSysLog("Err:No retrypoint for ATC retry", 6131);
            ShowMsg(Msg(181), MkError, MbOk);
            return false;
        }
        point = ResumePoint(r.retryPoint);
    }
}

}  // namespace tolvex
