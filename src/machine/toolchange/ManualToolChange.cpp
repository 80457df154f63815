#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "config/records/OutputSettings.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/moves/ShowPosition.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/interrupt/ParkPosition.h"
#include "machine/ProgramState.h"
#include "machine/homing/Homing.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/interrupt/InterruptSteps.h"
#include "machine/io/IpOutputs.h"
#include "machine/io/MachineButtons.h"
#include "machine/OutputStates.h"
#include "machine/io/SpindleWaits.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/PointMoves.h"
#include "machine/moves/PositionReadback.h"
#include "machine/moves/UnitSetup.h"
#include "machine/sequences/SequenceServices.h"
#include "machine/toolchange/ToolChange.h"
#include "machine/toolchange/ToolChangeEvents.h"
#include "machine/toolchange/ToolChangeSteps.h"
#include "machine/io/MachineModes.h"
#include "stats/StateTags.h"
#include "stats/StatsRecord.h"
#include "tools/SpindleTool.h"
#include "tools/ToolCorrections.h"
#include "machine/moves/Overrides.h"
#include "machine/ToolChangeRun.h"

namespace tolvex {
namespace {

constexpr int kChangeStart = 4;
constexpr int kChangeEnd = 5;
constexpr int kBeforeMove = 6;
constexpr int kAtPosition = 7;
// The drives' disable signal sits on the machine-cover output.
constexpr uint8_t kDisableOnMCover = 4;

const TRSens& Fixed() { return Glob.RSens[SensFixed]; }

bool MoveServed() { return WithInterruptService([] { MoveToTarget(); }) && !Halted; }

bool MoveZToZero() {
    PollPositionIp1();
    CurSteps = LastReadSteps;
    DestSteps = CurSteps;
    DestSteps.Z = 0;
    return MoveServed();
}

// Steps 2 to 5: the spindle at the tool's change position, stopped, the
// machine cover on. False: the change ends.
bool ToChangePosition(int tool) {
    if (!RunToolEvent(kChangeStart, StrOutIntMTCCtrl)) return false;
    if (!ResetFeedOverride(SendIp1) || !SendIp1("B100")) return false;
    if (!WithInterruptService([] { SendMoveIp1('L'); }) || Halted) return false;
    ReadPositionIp1();
    if (Halted) return false;
    CurSteps = LastReadSteps;
    SetSpeedModeVNIp1();
    if (!SendIp1("B" + std::to_string(Glob.MaxSpeedValue))) return false;
    LastBValue = Glob.MaxSpeedValue;
    if (Glob.RVymenaNastroje.RetractToZero) {
        DestSteps = CurSteps;
        DestSteps.Z = 0;
        if (!MoveServed()) return false;
    }
    AxisPos4 at = StepsToMmIp1(CurSteps);
    if (tool >= 1 && tool <= MagazineSize) {
        const AxisPos4& p = Glob.RVymenaNastroje.PosTool[static_cast<size_t>(tool)];
        const AxisFlags4& use = Glob.RVymenaNastroje.UseTCPos;
        if (use.X) at.X = p.X;
        if (use.Y) at.Y = p.Y;
        if (use.Z) at.Z = p.Z;
        if (use.A) at.A = p.A;
    }
    if (!RunToolEvent(kBeforeMove, StrOutIntMTCCtrl)) return false;
    DestSteps = MmToStepsIp1(at);
    if (!MoveServed()) return false;
    ShowPosition();
    if (!WaitSpindleRunDown()) return false;
    if (!RunToolEvent(kAtPosition, StrOutIntMTCCtrl)) return false;
    if (OutputSettings.AxisDisableAlter != kDisableOnMCover) SetMCoverOn();
    DelayWithMessages(10);
    ReadPositionIp1();
    return !Halted;
}

// The dialog in tool-change mode; the choice is in IntrDialogChoice.
void ShowToolChangeDialog(int tool, bool measured) {
    FillToolChangeDialogView(IntrDialogView, tool, measured);
    SetStateManualToolChange();
    if (Glob.InputTClamp) {
        Op().Show(Display::ToolReleaseTimer, "1");
        TClampBtnEnab();
    }
    AskInterruptDialog();
    if (Glob.InputTClamp && OutputStates.ToolReleased[0]) ShowMsg(Msg(123), MkError, MbOk);
    Op().Show(Display::ToolReleaseTimer, "0");
    TClampBtnDisab();
    ClearStateManualToolChange();
}

// Stop, Park and Reference end the job (true: the caller sets Halted at
// its end, as every later send clears it). The operator chose that end: when
// what the choice asked for was done, the job's run does not report it as
// ended early, as after the interruption dialog's own Stop and Park.
bool EndTheJob(bool choiceDone) {
    StopBtnDisab();
    RefBtnDisab();
    if (SendCnt("MD") && choiceDone) JobEndedByOperator = true;
    return true;
}

void ToolTooLong(int first, int second, int third) {
    Log.AddSysLog("Err:ToolTooLong", 6123);
    ShowMsg(Msg(first) + "\r\n" + Msg(second) + "\r\n" + Msg(third), MkError, MbOk);
}

enum class Measured { Failed, Done, Continue, NoReference };

// A measurement without a reference of this job cannot give the work Z: the
// difference to an old or never measured trigger height would shift it by a
// guess. The operator sets it by hand.
Measured RefuseWithoutReference(long double triggerZ) {
    Log.AddSysLog("Err:Mtc reference Z not measured in this job (" + Trim(FormatFixed4(triggerZ)) + ")", 6180);
    ShowMsg(Msg(497) + "\r\n" + Msg(498), MkError, MbOk);
    return Measured::NoReference;
}

// Measure on the fixed sensor: the reference's trigger Z taken, or the
// global Z following the tool's length against the reference measured in
// this job.
Measured MeasureOnFixedSensor() {
    TToolChangeRun& r = ToolChangeRun;
    if (IntrPending) SendIp1("D");
    if (!SendCnt("MU") || !MoveZToZero()) return Measured::Failed;
    AxisPos4 result;
    if (!MeasureToolLength(Fixed(), result, true)) return Measured::Failed;
    if (r.MtcTakeRef) {
        r.MtcRefZ = result.Z;
        r.MtcRefDone = 1;
    } else if (!r.MtcRefDone) {
        if (!MoveZToZero()) return Measured::Failed;
        return RefuseWithoutReference(result.Z);
    } else {
        Glob.RefBodGlob.Z = r.MtcBaseGlobZ + result.Z - r.MtcRefZ;
    }
    if (Fixed().Auto) return Measured::Continue;
    if (!MoveZToZero()) return Measured::Failed;
    if (Glob.RefBodGlob.Z > 0) ToolTooLong(51, 56, 57);
    return Measured::Done;
}

// Continue: the new tool is in the spindle and the job goes on.
void ContinueWithTool(int tool) {
    SpindleTool.LastTool = SpindleTool.AktTool;
    SpindleTool.AktTool = tool;
    SetToolLengthCorr();
    Log.AddSysLog("Sys:ToolChange:AktTool=" + std::to_string(SpindleTool.LastTool) + " NewTool=" + std::to_string(SpindleTool.AktTool));
    SetMachineBusy();
    SendCnt("MU");
    if (OutputSettings.AxisDisableAlter != kDisableOnMCover) SetMCoverOff();
    if (DestSteps.Z > 0) DestSteps.Z = 0;
}

// Step 6: the operator's choices until the change goes on (false) or the
// job ends (true).
bool DialogLoop(int tool) {
    bool measured = false;
    bool autoMeasured = false;
    bool first = true;
    bool counted = false;
    for (;;) {
        uint8_t choice = IntrNewGlobZ;
        if (!(first && Glob.DirMeas)) {
            // The dialog shows again after a new Z or a measurement: the
            // statistics count the change once, not every showing.
            if (!counted) ++Rstatistic.MtcCnt;
            counted = true;
            // As in the interrupt handler's loop: a halt asked for before
            // the operator answers belonged to a move that has ended (the
            // reference-point dialog's step buttons ask one with no move
            // running); left set, it would stop the job's next move.
            HaltRequest = false;
            ShowToolChangeDialog(tool, measured);
            choice = IntrDialogChoice;
        }
        first = false;
        switch (choice) {
            case IntrStop:
                Log.AddSysLog("Usr:MtcDg stop");
                return EndTheJob(true);
            case IntrPark:
                Log.AddSysLog("Usr:MtcDg Park");
                return EndTheJob(MoveToParkPosition());
            case IntrReference:
                Log.AddSysLog("Usr:MtcDg Ref");
                MachineHomed = MachineReference();
                return EndTheJob(MachineHomed);
            case IntrMeasureFixed: {
                Log.AddSysLog("Usr:MtcDg Mea2");
                const Measured m = MeasureOnFixedSensor();
                if (Halted) return true;
                if (m == Measured::Failed || m == Measured::NoReference) continue;
                measured = true;
                if (m == Measured::Continue) {
                    Log.AddSysLog("Usr:MtcDg Cont");
                    ContinueWithTool(tool);
                    return false;
                }
                continue;
            }
            case IntrNewGlobZ:
                Log.AddSysLog("Usr:MtcDg NewGlobZ");
                if (const AxisPos4 before = Glob.RefBodGlob; !NewGlobalZSteps(before)) return true;
                measured = measured || JobContinuable;
                continue;
            case IntrContinue:
                Log.AddSysLog("Usr:MtcDg Cont");
                // With the automatic fixed sensor the new tool is measured once
                // more before the job goes on.
                if (Fixed().Use && Fixed().Auto && !autoMeasured) {
                    autoMeasured = true;
                    const Measured m = MeasureOnFixedSensor();
                    if (Halted) return true;
                    if (m == Measured::Failed || m == Measured::NoReference) continue;
                }
                ContinueWithTool(tool);
                return false;
            default: return EndTheJob(false);
        }
    }
}

}  // namespace

bool ManualToolChange(int tool) {
    TToolChangeRun& r = ToolChangeRun;
    r.NewTool = tool;
    IntrDialogView.toolChange = true;
    Log.AddSysLog("Sys:Manual ToolChange Start");
    Log.AddComLog(" [MAIN] ;=== RucniVymena T" + std::to_string(tool) + " ===");
    PollPositionIp1();
    // A failed move or event leaves Halted set; the change still ends with
    // the magazine state saved and its closing event.
    const bool jobEnds = !ToChangePosition(tool) || DialogLoop(tool);
    // A job that ends here leaves no cover switched on behind it.
    if (jobEnds && OutputStates.MCoverOn[0] && OutputSettings.AxisDisableAlter != kDisableOnMCover) SetMCoverOff();
    // A state that could not be saved ends the job, but event 5 still closes
    // what event 4 opened at the start.
    const bool saved = SaveToolChangeState();
    if (!RunToolEvent(kChangeEnd, StrOutIntMTCCtrl)) {
        Log.AddSysLog("Sys:manualToolChange End (err)");
        Halted = true;
        return false;
    }
    if (!saved) {
        Halted = true;
        return false;
    }
    r.MtcTakeRef = 0;
    if (jobEnds || Glob.RefBodGlob.Z > 0) Halted = true;
    Log.AddSysLog("Sys:ManualTooChange End");
    return !Halted;
}

}  // namespace tolvex
