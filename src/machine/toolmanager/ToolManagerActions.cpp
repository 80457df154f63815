/*
 * Carries the tool manager from opening to closing. Opening notes whether the job's tools were
 * incomplete. An action is first logged and put to the machine lock, then run by a separate call
 * that keeps a busy flag set until it ends. Closing parks the axes unless a PLC error or the lock
 * prevents it, and a last query compares the job's tools with the note taken at opening, so it
 * means something only after the dialog was shown.
 */
#include "machine/toolmanager/ToolManagerActions.h"

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/interrupt/ParkPosition.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/toolchange/ToolChange.h"
#include "machine/toolmanager/ToolManagerSteps.h"
#include "config/records/PlcRecord.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolManagerGrid.h"
#include "base/runstate/MagazineState.h"
#include "tools/SpindleTool.h"

namespace tolvex {
namespace {

constexpr int kToolManagerMode = 8;
// Indexed by the action number, so the order must follow ToolManagerAction: action 1 gives "Del
// tool".
constexpr const char* kActionNames[] = {"New tool", "Del tool", "Mea all tools", "Mea akt tool"};

bool running = false;
bool jobToolsMissingAtShow = false;

}  // namespace

bool QueueToolManagerAction(int action, const std::function<bool()>& machineLock) {
    // Must come before the name lookup: action 4 or -1 would read outside the table.
    if (action < ToolManNew || action > ToolManMeasureAkt) return false;
    const std::string name = kActionNames[action];
    Log.AddSysLog("Usr:" + name + " Start");
    if (machineLock && !machineLock()) {
        Log.AddSysLog("Usr:" + name + " End");
        return false;
    }
    return true;
}

void RunToolManagerAction(int action, const ToolManagerSelection& selection) {
    running = true;
    switch (action) {
        case ToolManNew: NewToolSequence(selection); break;
        case ToolManDelete: DeleteToolSequence(selection); break;
        case ToolManMeasureAll: MeasureToolsDispatch(); break;
        case ToolManMeasureAkt: MeasureSpindleTool(); break;
        default: break;
    }
    RefreshToolTag();
    if (IntrPending) SendIp1("D");
    running = false;
}

void AskToolManager() {
    Question q;
    q.dialog = ToolMagDialogName;
    q.safeResult = 2;
    Op().Ask(q);
}

bool ToolManagerBusy() { return running; }

void ToolManagerHaltRequest() {
    HaltRequest = true;
    Log.AddSysLog("Sys:Flag HALT");
}

void ToolManagerShown() {
    Log.AddSysLog("Sys:ToolmagDg Open");
    jobToolsMissingAtShow = !JobToolsAvailable;
    UiMode = kToolManagerMode;
}

void ToolManagerParkOnClose(const std::function<bool()>& machineLock) {
    toolman::Status(StrToolMagBussy);
    // A pending PLC error text is used up here: this close skips the park, and the text no longer
    // holds back the next one.
    if (!RPlc.ErrorText.empty()) {
        RPlc.ErrorText.clear();
        return;
    }
    if (machineLock && !machineLock()) {
        RPlc.ErrorText.clear();
        return;
    }
    if (!IsIndepZParked()) ParkIndepZ();
    PollPositionIp1();
    if (IsAtParkPosition()) return;
    SendMU();
    // A failed park is reported by the move itself; the dialog closes anyway.
    MoveToParkPosition();
    // Taken from CurPosMm rather than from the park position, so the target also fits a park that
    // ended short.
    ScaleTarget = CurPosMm;
    SendMD();
}

void ToolManagerConfirmState() {
    if (MagStatusOk) return;
    Log.AddSysLog("Usr:ToolMag state confirmed");
    SpindleTool.Unknown = 0;
    SaveToolChangeState();
}

void ToolManagerClosed() {
    Log.AddSysLog("Sys:ToolMagDg Close");
    int missing = 0;
    DynCorrOk = CheckDynCorrections(missing);
}

bool ToolManagerJobToolsCompleted() { return JobToolsAvailable && jobToolsMissingAtShow; }

}  // namespace tolvex
