/*
 * Supplies the steps from which the tool manager's actions are built: display updates, the move to
 * the work point, hand loading and unloading at the spindle, and the bookkeeping of tool numbers
 * and length corrections. The hand steps repeat a message box and a spindle check until the check
 * passes or the operator cancels. Unloading reads the tool from SpindleTool.AktTool, so the old
 * number must stay there until the removal is done.
 */
#include "machine/toolmanager/ToolManagerSteps.h"

#include <cstdlib>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "config/records/OutputSettings.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "machine/io/IpOutputs.h"
#include "machine/io/MachineButtons.h"
#include "machine/OutputStates.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/sequences/ToolMeasure.h"
#include "machine/toolchange/ToolChange.h"
#include "machine/toolchange/ToolChangeEvents.h"
#include "machine/toolchange/ToolChangeSteps.h"
#include "machine/toolmanager/ToolManagerActions.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "tools/SpindleTool.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolManagerGrid.h"
#include "tools/ToolQueries.h"

namespace tolvex::toolman {
namespace {

// The drives' disable signal sits on the tool-clamp output: the clamp is not
// switched off behind the operator.
constexpr uint8_t kDisableOnTClamp = 5;
// The message box's picture kinds of the hand steps.
constexpr int kToolInBox = 1;
constexpr int kToolOutBox = 2;

// Tools may carry a sign, but the tables are indexed by the bare number: -3 and 3 share entry 3.
size_t At(int tool) { return static_cast<size_t>(std::abs(tool)); }

// Entries count from 1, so 0 (no tool) is outside; callers test this before indexing with At.
bool InTable(int tool) { return std::abs(tool) >= 1 && std::abs(tool) <= MagazineSize; }

}  // namespace

void Status(const std::string& text) { Op().Show(Display::ToolManagerStatus, text); }
void Ready() { Status(StrToolMagReady); }
void FillGrid() { Op().Show(Display::ToolManagerGrid, ""); }
void DisableControls() { Op().Show(Display::ToolManagerControls, "0"); }
void EnableControls() { Op().Show(Display::ToolManagerControls, "1"); }

void ShowChange() {
    RefreshToolTag();
    FillGrid();
    DisableControls();
}

bool GoToWorkPoint(bool hold) {
    AxisPos4 target;
    WorkPointTarget(Glob.WorkPointUse, target);
    if (!MoveToPoint(target)) return false;
    // Set only once the point is reached; after a failed move the old target stays.
    if (hold) ScaleTarget = target;
    return true;
}

void WorkPointMissed() { ShowMsg(Msg(164), MkError, MbOk); }

void CloseClamp() {
    if (OutputStates.ToolReleased[0] && OutputSettings.AxisDisableAlter != kDisableOnTClamp) SetTClampOff();
}

void ToolRelease(bool on) {
    Op().Show(Display::ToolReleaseTimer, on ? "1" : "0");
    if (on) TClampBtnEnab();
    else TClampBtnDisab();
}

bool HandRemovalPrompt(const std::string& cancelLog) {
    for (;;) {
        ToolRelease(true);
        Log.AddSysLog("Sys:remove tool");
        if (Glob.DynamicCorrectionCheck && Tools().IsManualTool(SpindleTool.AktTool)) ShowWarn(Msg(411));
        ShowMsg(Msg(119) + std::to_string(SpindleTool.AktTool), MkInfo, MbOk, kToolOutBox);
        // Read at once, because MsgResult holds the answer of the latest box only.
        const bool confirmed = MsgResult == MrOk;
        // Neither the release button nor an open clamp is left behind a
        // cancelled prompt.
        ToolRelease(false);
        CloseClamp();
        if (!confirmed) {
            Log.AddSysLog(cancelLog);
            return false;
        }
        // The check runs with the clamp closed again; if it fails, the loop switches the release
        // back on and asks once more.
        if (CheckPassed(CheckSpindle(SpindleCheckKind::Empty, SpindleTool.AktTool))) return true;
    }
}

void RemoveToolFromSpindle() {
    if (!HandRemovalPrompt("Usr:T" + std::to_string(SpindleTool.AktTool) + " manual unload canceled by user")) return;
    if (Glob.CorrectionUsage == 1) {
        // The running value and the table entry are cleared together so they agree. Only Length
        // goes: with Length 12.5 and Second 0.3, CorrectionSum then gives 0.3.
        SpindleTool.ToolLengthCorr = 0;
        if (InTable(SpindleTool.AktTool)) StaticCorrections[At(SpindleTool.AktTool)].Length = 0;
    }
    Ready();
}

bool HandInsertion(int tool) {
    for (;;) {
        // Stays on through the clamp loop below, so the operator can still use the button to close
        // the clamp.
        ToolRelease(true);
        Log.AddSysLog("Sys:insert tool");
        ShowMsg(Msg(114) + std::to_string(tool), MkInfo, MbOk, kToolInBox);
        if (MsgResult != MrOk) {
            ToolRelease(false);
            CloseClamp();
            Log.AddSysLog("Usr:T" + std::to_string(tool) + " manual load canceled by user");
            return false;
        }
        // The tool must be clamped before the machine moves again; a box
        // closed otherwise goes on to the check, which then fails.
        while (OutputStates.ToolReleased[0]) {
            ShowMsg(Msg(123), MkError, MbOk);
            if (MsgResult != MrOk) break;
        }
        if (CheckPassed(CheckSpindle(SpindleCheckKind::Loaded, tool))) break;
    }
    ToolRelease(false);
    return true;
}

// A failed event counts as passed while PlcErrStopMach is off, so true does not prove that the
// event succeeded.
bool ChangerEvent(int event) { return RunPlcEvent(event) || !RPlc.PlcErrStopMach; }

bool SaveState() { return SaveToolChangeState(); }

long double CorrectionSum(int tool) {
    if (!InTable(tool)) return 0;
    const TStaticCorrection& c = StaticCorrections[At(tool)];
    return c.Length + c.Second;
}

bool MeasureSpindleToolLength(long double& z) {
    // The count is tested after the try, so a TryCnt of 0 or 1 gives one measurement. With 3, a
    // success on the second try ends the loop at 2. When no try succeeds, z keeps the caller's
    // value.
    int tries = 0;
    bool measured = false;
    do {
        ++tries;
        AxisPos4 result;
        if (MeasureToolCorrection(result)) {
            measured = true;
            z = result.Z;
        } else if (InTable(SpindleTool.AktTool)) {
            DynamicCorrections[At(SpindleTool.AktTool)].Length = 0;
        }
    } while (tries < Glob.RSens[SensFixed].TryCnt && !measured && !MoveStopped);
    return measured;
}

void SetSpindleTool(int tool) {
    // The old number must be saved before it is overwritten, and the correction set last, for the
    // new tool.
    SpindleTool.LastTool = SpindleTool.AktTool;
    SpindleTool.AktTool = tool;
    SetToolLengthCorr();
}

}  // namespace tolvex::toolman
