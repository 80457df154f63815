/*
 * Takes a loaded job from the checks to the executor's answer. The job's extents are held against
 * the machine's travel, then at least one layer must have work, then the lines to run are prepared
 * and passed to RunJob. A drawing is generated anew into NcLineList and run from there, while a
 * loaded NC program is first filtered into NcRunList and only that copy runs. A refusal logs,
 * shows its message and returns false before the panels change. Whatever the outcome, the poll
 * timer and the idle labels are restored afterwards.
 */
#include <string>

#include "base/Log.h"
#include "base/MainWindowControls.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "job/estimate/PathLengths.h"
#include "job/generator/GcodeGenerator.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/NcProgram.h"
#include "job/readers/YdfWriter.h"
#include "job/view/ViewPaths.h"
#include "machine/executor/JobRun.h"
#include "machine/ProgramState.h"
#include "machine/moves/Overrides.h"
#include "platform/Clock.h"
#include "mainwindow/view/DrawingExtents.h"
#include "mainwindow/view/JobExtents.h"
#include "mainwindow/view/ViewCommands.h"
#include "mainwindow/cycle/MachiningCycle.h"
#include "mainwindow/jobfiles/RunList.h"
#include "mainwindow/panel/MainPanelView.h"
#include "mainwindow/common/MachineLock.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// Rounding slack, so that a job ending exactly on a limit, such as X = 0 or X = limit[0], still
// passes.
constexpr long double kTolerance = 1e-6L;

// The job inside the travel of Ip1 (Z of the travel counted downwards).
bool InsideWorkArea() {
    const AxisPos4 low = LocToGlob(LoadedJob.ExtentsWcsMin);
    const AxisPos4 high = LocToGlob(LoadedJob.ExtentsMcsMax);
    const auto& limit = Glob.Limit[0];
    // Z has its signs reversed against X and Y: with limit[2] = -100 a high.Z of -100 passes and
    // -100.1 is refused.
    return low.X > -kTolerance && low.Y > -kTolerance && low.Z < kTolerance && high.X < limit[0] + kTolerance &&
           high.Y < limit[1] + kTolerance && high.Z > limit[2] - kTolerance;
}

// Walks ViewList, the list GenerateGcode is also given. The range test comes first because it also
// guards the index into Glob.Layer.
bool DrawingHasWork() {
    for (const EntityRecord* e = ViewList.Head; e; e = e->Next)
        if (e->Layer >= 1 && e->Layer <= 64 && Glob.Layer[e->Layer].Run) return true;
    return false;
}

// A layer that runs and occurs in the program; a program without any T
// word occurs on no layer, and the run list keeps all of it.
bool ProgramHasWork() {
    for (int layer = 1; layer <= 64; ++layer)
        if (Glob.Layer[static_cast<size_t>(layer)].Run && Glob.Layer[static_cast<size_t>(layer)].Use) return true;
    return !NcLineList.Empty() && !HasToolWord(NcLineList);
}

// The panels and labels before the run.
void ShowMillPanel() {
    ComRedraw();
    MenuOff();
    Op().Show(Display::PanelSetVisible, "");
    Op().Show(Display::PanelMill, "1");
    Log.ClearComLog();
    // With an override input in use the labels are left alone here; only otherwise do they start
    // from 100 percent and an unknown value.
    if (FeedOverrideInput.Unit == 99 || !FeedOverrideInput.Use) {
        Op().Show(Display::RunFeedPercent, "100");
        Op().Show(Display::IdleFeedPercent, "100");
        Op().Show(Display::RunFeed, "?");
        Op().Show(Display::IdleFeed, "?");
    }
    if (SpindleOverrideInput.Unit == 99 || !SpindleOverrideInput.Use) {
        Op().Show(Display::RunSpindlePercent, "100");
        Op().Show(Display::IdleSpindlePercent, "100");
        Op().Show(Display::RunSpindleSpeed, "?");
        Op().Show(Display::IdleSpindleSpeed, "?");
    }
}

bool Refuse(const char* line, int code, int message) {
    Log.AddSysLog(line, code);
    ShowMsg(Msg(message), MkWarning, MbOk);
    return false;
}

bool MachiningSteps() {
    // Cleared before the checks, so a refused run loses the previous times too.
    ToolWorkTime.fill(0);
    if (!InsideWorkArea()) {
        if (Glob.RequireMinMaxOk) return Refuse("Err:Workspace limits exceeded", 0, 7);
        Log.AddSysLog("Sys:Warning, workspace limits exces ignored");
    }
    const bool drawing = DrawingList.Head != nullptr;
    bool work = false;
    if (drawing) {
        if (Glob.AutoSaveYDF) SaveYDF(Glob.ProgDir + "AutoSave.ydf", DrawingList.Head);
        work = DrawingHasWork();
        NcLineList.Clear();
        GlClearPaths();
        GenerateGcode(ViewList.Head);
    } else {
        work = ProgramHasWork();
    }
    // Tested after the generation, so a drawing refused here has already replaced NcLineList and
    // the view paths.
    if (!work) return Refuse("Err:All layers off", 6061, 8);
    if (Glob.CalcPathLength) LengthFormFill();
    if (NcLineList.Empty()) return Refuse("Err:No data", 6062, 9);
    ShowMillPanel();
    if (drawing) return RunJob(NcLineList.Head());
    // The filter writes to a separate list, which keeps the loaded program complete for a later
    // run with other layers switched on.
    BuildNcRunList(NcLineList, NcRunList);
    return RunJob(NcRunList.Head());
}

}  // namespace

bool Obrabeni() {
    const bool result = MachiningSteps();
    // Done here and not in MachiningSteps, whose many early returns would otherwise each have to
    // repeat it.
    MainWindow().SetPollTimer(true);
    Op().Show(Display::RunToIdle, "1");
    return result;
}

}  // namespace tolvex
