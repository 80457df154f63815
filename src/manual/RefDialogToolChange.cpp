#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "machine/MachineFlags.h"
#include "machine/moves/PositionView.h"
#include "machine/Positions.h"
#include "machine/io/MachineButtons.h"
#include "machine/OutputStates.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/ToolMeasure.h"
#include "machine/toolchange/ToolChange.h"
#include "machine/toolchange/ToolChangeEvents.h"
#include "machine/toolchange/ToolChangeSteps.h"
#include "machine/moves/ManualMoveScope.h"
#include "manual/RefPointDialog.h"
#include "stats/StatsRecord.h"
#include "tools/SpindleTool.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolQueries.h"

namespace tolvex {
namespace {

constexpr int kChangeStart = 4;
constexpr int kChangeEnd = 5;

long double HeldZ(long double z) { return std::clamp(z, std::min<long double>(Glob.Limit[0][2], 0), 0.0L); }

// The tool on the fixed sensor, started from the current position with the
// sensor's start on its axes and Z a safe distance above the tool's last
// trigger height; tried up to the sensor's count. False when no try
// measured or a move ended on a halt or an interrupt.
bool MeasureOnFixedSensor(int tool, long double& measured) {
    TRSens& sensor = Glob.RSens[SensFixed];
    const size_t t = static_cast<size_t>(std::clamp(tool, 0, 64));
    const AxisPos4 saved = sensor.Start;
    AxisPos4 start = CurPosMm;
    if (sensor.UseAxis.X) start.X = saved.X;
    if (sensor.UseAxis.Y) start.Y = saved.Y;
    if (sensor.UseAxis.A) start.A = saved.A;
    start.Z = HeldZ(DynamicCorrections[t].Length - Glob.DynamicCheckSafeDistance);
    sensor.Start = start;
    bool ok = false;
    for (int i = 0; i < std::max<int>(1, sensor.TryCnt) && !ok; ++i) {
        MoveStopped = false;
        AxisPos4 result;
        ok = MeasureToolCorrection(result);
        if (ok) measured = result.Z;
        if (MoveStopped) break;
    }
    sensor.Start = saved;
    return ok;
}

// With the dynamic check on, a new measurement must stay near the stored one.
bool CorrectionAccepted(int tool, long double measured) {
    const long double stored = DynamicCorrections[static_cast<size_t>(std::clamp(tool, 0, 64))].Length;
    return !Glob.DynamicCorrectionCheck || stored == 0 || CheckCorrectionDiff(stored - measured);
}

void CountManualChange(int old) {
    ++Rstatistic.MtcCnt;
    if (old >= 1 && old <= 64) ++Rstatistic.Tools[static_cast<size_t>(old)].UnloadCnt;
}

// Steps 3 to 5 of the manual change; false when it failed.
bool ManualChange(int n, bool& eventRan) {
    TGlob& g = Glob;
    const bool fixed = g.RSens[SensFixed].Use != 0;
    if (SpindleTool.AktTool > 0 && g.CorrectionUsage && g.DynamicCorrectionCheck && fixed) {
        if (!RunToolEvent(kChangeStart, StrOutIntMTCCtrl)) return false;
        eventRan = true;
        long double measured = 0;
        if (!MeasureOnFixedSensor(SpindleTool.AktTool, measured) || !CorrectionAccepted(SpindleTool.AktTool, measured)) return false;
    }
    if (!eventRan) {
        if (!RunToolEvent(kChangeStart, StrOutIntMTCCtrl)) return false;
        eventRan = true;
    }
    const int old = SpindleTool.AktTool;
    SpindleTool.LastTool = old;
    SpindleTool.AktTool = n;
    // Both values of the tool's static entry: its dynamic value is a trigger
    // height on the sensor, a machine Z, and no length.
    SetToolLengthCorr();
    if (g.InputTClamp) {
        Op().Show(Display::ToolReleaseTimer, "1");
        TClampBtnEnab();
    }
    if (g.DynamicCorrectionCheck && Tools().IsManualTool(n)) ShowWarn(Msg(411));
    ShowMsg(Msg(119) + std::to_string(old) + " a " + Msg(114) + std::to_string(n), MkInfo, MbOk | MbNo, 1);
    const bool confirmed = MsgResult == MrOk;
    if (!confirmed) Log.AddSysLog("Usr:T" + std::to_string(n) + " manual unload canceled by user");
    // The operator changed the tool by hand: a manual change, and the old
    // tool left the spindle.
    if (confirmed) CountManualChange(old);
    // A tool still released is no tool in the spindle: the operator clamps it first.
    while (confirmed && g.InputTClamp && OutputStates.ToolReleased[0]) {
        ShowMsg(Msg(123), MkError, MbOk);
        PollPositionIp1();
        if (Halted) break;
    }
    if (g.InputTClamp) {
        TClampBtnDisab();
        Op().Show(Display::ToolReleaseTimer, "0");
    }
    if (!confirmed) {
        SpindleTool.AktTool = old;
        SpindleTool.LastTool = old;
        SetToolLengthCorr();
        return false;
    }
    if (g.CorrectionUsage) {
        if (!g.RSens[SensFixed].InToolMag) {
            RunToolEvent(kChangeEnd, StrOutIntMTCCtrl);
            ShowMsg(Msg(13), MkInfo, MbOk);
        }
        // Only a fixed sensor measures the new tool; without one the tool
        // keeps the correction it has, as a job's manual change does.
        if (fixed) {
            long double measured = 0;
            if (!MeasureOnFixedSensor(n, measured) || !CorrectionAccepted(n, measured)) return false;
            DynamicCorrections[static_cast<size_t>(std::clamp(n, 0, 64))].Length = measured;
        }
        RecalcToolCorrections();
        SetToolLengthCorr();
    }
    return true;
}

}  // namespace

void ChangeToolFromRefDialog() {
    TRefPointDialog& d = RefDlg;
    if (d.TypingActive || MoveRunning) return;
    const int n = std::atoi(d.toolCell.c_str());
    d.vymenit = false;
    AxisPos4 back;
    if (!ReadPositionToView(back)) back = CurPosMm;
    back.Z -= SpindleTool.ToolLengthCorr;
    Log.AddSysLog("Sys:ToolChange Start AktTool=" + std::to_string(SpindleTool.AktTool) + " NewTool=" + std::to_string(n));
    LockRefDialog(false);
    bool eventRan = false;
    bool ok = false;
    {
        const ManualMoveScope messages;
        StopForToolChange();
        if (Glob.RVymenaNastroje.AutomatickaVymena) ok = Tools().AutomaticToolChange(n);
        else ok = ManualChange(n, eventRan);
        if (ok) ok = SaveToolChangeState();
        if (!ok) {
            Log.AddSysLog("Sys:ToolChange End (err)");
            ShowMsg(Msg(148), MkError, MbOk);
        }
        if (eventRan) RunToolEvent(kChangeEnd, StrOutIntMTCCtrl);
        if (Glob.ReturnFromToolChange) {
            back.Z = HeldZ(back.Z + SpindleTool.ToolLengthCorr);
            MoveStopped = false;
            HaltRequest = false;
            MoveToPoint(back);
        }
    }
    d.toolCell = std::to_string(SpindleTool.AktTool);
    PollPositionIp1();
    LockRefDialog(true);
    RefreshRefDialogButtons();
    RefreshToolTag();
    Log.AddSysLog("Sys:ToolChange End");
}

}  // namespace tolvex
