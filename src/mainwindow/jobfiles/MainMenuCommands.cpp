/*
 * Carries out the main window's commands on the loaded job, from the layer dialog to the
 * single-block switch. Commands that open a window over the machine panel save and disable the
 * buttons first and restore them last. Those that concern the PLC run a guarded event, whose halt
 * ends the command early. After the layer dialog the job's program is made again, from the drawing
 * if there is one and otherwise from the job file.
 */
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/jobfiles/MainMenuCommands.h"

#include <array>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "job/generator/GcodeGenerator.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeEditor.h"
#include "job/program/NcProgram.h"
#include "job/readers/DrawingFileState.h"
#include "job/view/ViewPaths.h"
#include "lang/NamedTexts.h"
#include "machine/io/GuardedPlcEvent.h"
#include "machine/toolchange/CycleToolCheck.h"
#include "stats/StatsPages.h"
#include "mainwindow/view/ViewCommands.h"
#include "mainwindow/view/JobMinMax.h"
#include "mainwindow/jobfiles/RunList.h"
#include "mainwindow/jobfiles/JobLoads.h"
#include "mainwindow/panel/MachineButtonSet.h"
#include "mainwindow/common/MachineLock.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

constexpr int kBeforeLayers = 196;
constexpr int kLayersChanged = 197;
constexpr int kLayersKept = 198;
constexpr int kOneToolOn = 209;
constexpr int kOneToolOff = 210;

// Asks for a dialog by its class name and returns only the button result; safeResult is the answer
// that changes nothing.
int AskWindow(const char* dialog, int safeResult) {
    Question q{dialog};
    q.safeResult = safeResult;
    return Op().Ask(q).result;
}

// A modal window between the machine buttons' save and restore, the
// activity mode as before afterwards.
template <class Show>
void Bracketed(const char* start, const char* end, Show show) {
    Log.AddSysLog(start);
    const int mode = UiMode;
    // The state is saved before the buttons are disabled, since a save made afterwards would have
    // the restore bring back disabled buttons.
    CtrlBtnSave();
    CtrlBtnDisab();
    show();
    UiMode = mode;
    CtrlBtnRestore();
    Log.AddSysLog(end);
}

// The loaded job's program after its layers changed.
void RebuildJobProgram() {
    if (LoadedJob.JobFileName.empty()) return;
    // A drawing needs no reload from disk: the old lines and paths are cleared and the program is
    // generated from the view list.
    if (DrawingList.Head) {
        NcLineList.Clear();
        if (Glob.UseGL) GlClearPaths();
        GenerateGcode(ViewList.Head);
        return;
    }
    // The layer table is copied before the reload and put back after it, so the settings just made
    // in the dialog hold whatever the reload does to Glob.Layer.
    const auto layers = Glob.Layer;
    Reload3D(LoadedJob.JobFileName);
    Glob.Layer = layers;
    NcRunList.Clear();
    // Must follow the restored layers, because the filter reads their Run flags: with tool 5
    // switched off, the lines from its T word up to the next tool's are left out.
    BuildNcRunList(NcLineList, NcRunList);
}

}  // namespace

int AskViewDialog() { return AskWindow(ViewDialogName, MrCancel); }
void ShowTimeDialog() { AskWindow(TimeDialogName, MrOk); }
void ShowLengthDialog() { AskWindow(LengthDialogName, MrOk); }

void ToolParamMnuClick() {
    const int mode = UiMode;
    Log.AddSysLog("Usr:ToolParam Start");
    if (!PovoleniKlicem()) return Log.AddSysLog("Usr:ToolParam End (err)");
    // A halt here comes before the buttons are saved, so a plain return is enough; the halt after
    // the dialog has to restore the mode and buttons itself.
    if (RunGuardedPlcEvent(kBeforeLayers, StrOutIntNotesDg) == GuardedEnd::Halt)
        return Log.AddSysLog("Usr:ToolParam End (err)");
    CtrlBtnSave();
    CtrlBtnDisab();
    // Any answer but MrYes reports the layers as kept. The rebuild and redraw below run in both
    // cases.
    const int after = AskViewDialog() == MrYes ? kLayersChanged : kLayersKept;
    if (RunGuardedPlcEvent(after, StrOutIntNotesDg) == GuardedEnd::Halt) {
        UiMode = mode;
        CtrlBtnRestore();
        return Log.AddSysLog("Usr:ToolParam End (err)");
    }
    // Done only for a drawing, and before the program is generated again.
    if (DrawingList.Head) SpocitejMinimaMaxima();
    RebuildJobProgram();
    ComRedraw();
    UiMode = mode;
    CtrlBtnRestore();
    Log.AddSysLog("Usr:ToolParam End");
}

void AllOneToolMnuClick() {
    const bool before = AllOneToolMnuChecked;
    Log.AddSysLog(before ? "Usr:ByOneTool=No" : "Usr:ByOneTool=Yes");
    Log.AddSysLog("Sys:By one tool Start");
    // A refused key returns before the tick is toggled, so nothing has to be undone.
    if (!PovoleniKlicem()) return Log.AddSysLog("Sys:By one tool End (err)");
    AllOneToolMnuChecked = !before;
    ComRedraw();
    ByOneTool(AllOneToolMnuChecked);
    // The event follows the new state: switching from off to on runs 209. If that halts, the tick
    // goes back to off and ByOneTool is called again with the old value.
    if (RunGuardedPlcEvent(AllOneToolMnuChecked ? kOneToolOn : kOneToolOff, StrOutIntNotesDg) == GuardedEnd::Halt) {
        AllOneToolMnuChecked = before;
        ByOneTool(before);
        return Log.AddSysLog("Sys:By one tool End (err)");
    }
    // Reached only when the event did not halt, so the screen's label shows the state that stays
    // in force.
    Op().Show(Display::YlpJoin, MainTexts[AllOneToolMnuChecked ? JoinYesText : JoinNoText]);
    Log.AddSysLog("Sys:By one tool End");
}

void SkutecnyCasMnuClick() { Bracketed("Usr:Time real Start", "Usr:Time real End", ShowTimeDialog); }
void OdhadCasuMnuClick() { Bracketed("Usr:Time Aprox Start", "Usr:Time Aprox End", ShowLengthDialog); }

void StatsMNUClick() {
    Log.AddSysLog("Usr:Stats Start");
    ShowStatsDialog();
    Log.AddSysLog("Usr:Stats End");
}

void CycleTcheckFirstMNUClick() {
    Log.AddSysLog("Usr:Toolcheck FirstMea Start");
    CycleToolCheckRefMea();
    Log.AddSysLog("Usr:Toolcheck FirstMea End");
}

void Edit3DMNUClick() {
    Log.AddSysLog("Usr:Edit G-code Start");
    CtrlBtnSave();
    CtrlBtnDisab();
    OpenGcodeEditor();
    CtrlBtnRestore();
    Log.AddSysLog("Usr:Edit G-code End");
}

std::string SingleBlockMNUClick() {
    // Toggled first, so both the log line and the returned picture describe the new state: the
    // "down" picture means single block is on.
    Glob.GcodeStep = !Glob.GcodeStep;
    Log.AddSysLog(Glob.GcodeStep ? "Usr:Single block On" : "Usr:Single block Off");
    return StylePicturePath(Glob.GcodeStep ? "SingleBlockBtn_down48x48.bmp" : "SingleBlockBtn48x48.bmp");
}

}  // namespace tolvex
