#include "mainwindow/jobfiles/JobLoads.h"

#include <array>
#include <functional>
#include <string_view>
#include <optional>
#include <exception>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "base/StartVars.h"
#include "base/TextHelpers.h"
#include "cam/CamFileSections.h"
#include "cam/CamStartSeam.h"
#include "config/Glob.h"
#include "config/records/HpglImportSettings.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "job/estimate/PathLengths.h"
#include "job/generator/GcodeGenerator.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Geometry4.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"
#include "job/readers/ProgramFileLoad.h"
#include "job/readers/DrawingFormats.h"
#include "job/readers/DrawingLoadOptions.h"
#include "job/readers/DrillReader.h"
#include "job/readers/HpglImportDialog.h"
#include "job/readers/HpglReader.h"
#include "job/readers/YdfReader.h"
#include "job/view/PathBuffers.h"
#include "job/view/ViewPaths.h"
#include "lang/NamedTexts.h"
#include "mainwindow/common/MainTexts.h"
#include "machine/MachineStartSeam.h"
#include "machine/io/GuardedPlcEvent.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "tools/JobTools.h"
#include "mainwindow/common/MainFormInit.h"
#include "mainwindow/view/View2D.h"
#include "mainwindow/view/ViewCommands.h"
#include "mainwindow/jobfiles/CycleCounter.h"
#include "mainwindow/view/JobMinMax.h"
#include "mainwindow/jobfiles/RunList.h"
#include "mainwindow/jobfiles/JobFileDialogs.h"
#include "mainwindow/jobfiles/JobNotes.h"
#include "mainwindow/joblist/JobList.h"
#include "mainwindow/panel/MachineButtonSet.h"
#include "mainwindow/panel/MainPanelView.h"
#include "mainwindow/common/MachineLock.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

constexpr int kBeforeLoad2D = 190;
constexpr int kFc16Filter = 2;

int lastOpen2DFilter = 0;  // 0: not opened yet, the configured default counts
int lastOpen3DFilter = 0;

std::string Ms(uint64_t start) { return std::to_string(GetTickCount64ms() - start); }

// The extension in lower case with its point; empty without one.
std::string ExtensionOf(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    const size_t dot = file.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return LowerCaseStr(file.substr(dot));
}

// A drawing without extension is read as the open dialog's file type says.
std::string DrawingExtension(const std::string& file, int filter) {
    std::string ext = ExtensionOf(file);
    if (!ext.empty()) return ext;
    if (filter == 3) return ".plt";
    if (filter == 4) return ".drl";
    return ".ydf";
}

// A program file the G-code settings' mask leaves out is told, not passed
// over: a load that reads nothing must not look like one that read the file.
bool ProgramFileTaken(const std::string& file) {
    std::string name = file;
    if (ChooseProgramReader(name, LastOpen3DFilter() == kFc16Filter) != ProgramReader::None) return true;
    Log.AddSysLog("Err:Data3D not in the G-code mask " + GcodeCfg.Extenze + " (" + file + ")");
    ShowMsg(file + "\r\n" + Msg(452) + GcodeCfg.Extenze + ").", MkError, MbOk);
    return false;
}

// The open dialogs propose the loaded job only to the dialog whose readers
// take it: a program proposed to the drawing dialog opens it in the
// program's folder, listed under the drawing filter, and Open then refuses it
// by its extension (a drawing in the program dialog the same). A name
// without extension (the job after a save) is proposed to both.
std::string ProposedDrawing() {
    const std::string& job = LoadedJob.JobFileName;
    return ExtensionOf(job).empty() || DrawingFormatOf(job) != DrawingFormat::None ? job : std::string();
}

std::string ProposedProgram() {
    std::string job = LoadedJob.JobFileName;
    if (ExtensionOf(job).empty()) return job;
    return ChooseProgramReader(job, false) != ProgramReader::None ? LoadedJob.JobFileName : std::string();
}

void ShowLoadWindow(const std::string& file, int height) {
    MessageWindowSetup box;
    box.caption = MainTexts[LoadingFileText];
    box.memoVisible = false;
    box.okVisible = false;
    box.progressVisible = true;
    box.height = height;
    OpenMessageWindow(box);
    Op().Show(Display::MainCaption, MainCaption() + " - " + file);
}

// After a read the caption names the job that is loaded: a refused file
// left none, and its name would pass it off as the job.
void CaptionAfterRead(const std::string& file, bool loaded) {
    if (!loaded) Op().Show(Display::MainCaption, MainCaption());
    else Op().Show(Display::MainCaption, MainCaption() + " - " + file);
}

void SetLayerFlagsAfterLoad() {
    for (int n = 1; n <= LayerCount; ++n) Glob.Layer[static_cast<size_t>(n)].Show = 1;
    for (int n = 1; n <= ToolLayerCount; ++n) Glob.Layer[static_cast<size_t>(n)].Run = Glob.OnLoadOn;
}

void ClearMeasuredZIfXYOnly() {
    if (Glob.XYOnlyMachine) MachineStartServices().ClearMeasuredZ();
}

void TakeDrawingExtents(const AxisPos4& min, const AxisPos4& max) {
    LoadedJob.ExtentsMcsMin = min;
    LoadedJob.ExtentsMcsMax = max;
    LoadedJob.ExtentsWcsMin = min;
    LoadedJob.ExtentsWcsMax = max;
    SpocitejMinimaMaxima();
    Op().Show(Display::RefPointView, "");
}

// The layers' tool names are unknown until the new job names them.
void ForgetToolNames() {
    for (int n = 1; n <= ToolLayerCount; ++n) Glob.RTool[static_cast<size_t>(n)].JmNastroje = "???";
}

// A drawing file whose extension no drawing reader takes is told, not
// passed over: a load that reads nothing must not look like one that read
// the file.
void TellUnknownDrawingType(const std::string& file) {
    Log.AddSysLog("Err:Data2D unknown file type (" + file + ")");
    ShowMsg(file + "\r\n" + Msg(453), MkError, MbOk);
}

// Whether the drawing will be read: a known format, and for a plot from
// the menu the import options confirmed.
bool DrawingWillBeRead(const std::string& file, DrawingFormat format, bool sender) {
    if (format == DrawingFormat::None) {
        TellUnknownDrawingType(file);
        return false;
    }
    return format != DrawingFormat::Hpgl || !sender || AskHpglImportOptions();
}

// A refused file leaves no part of itself: a stroke or hole read before
// the refusal would be machined as if it were the job.
void FreePartialDrawing(AxisPos4& min, AxisPos4& max) {
    FreeJobLists();
    min = max = AxisPos4{};
}

// One drawing reader with what follows it. False when the reader refused the
// file: the job is then empty.
bool ReadDrawing(const std::string& file, DrawingFormat format, bool sender) {
    const uint64_t clear = GetTickCount64ms();
    FreeJobLists();
    NcLineList.Clear();
    NcRunList.Clear();
    ShowLoadWindow(file, 45);
    Log.AddSysLog("Sys:Mem. clear  Time=" + Ms(clear) + " ms");
    const uint64_t start = GetTickCount64ms();
    const PlineAreaScope area;
    AxisPos4 min, max;
    bool complete = false;
    switch (format) {
        case DrawingFormat::Ydf:
            complete = LoadYDF(file, min, max);
            break;
        case DrawingFormat::Hpgl:
            complete = LoadHPGL(file, min, max);
            break;
        default:
            complete = LoadDRL(file, min, max);
            break;
    }
    if (!complete) {
        Log.AddSysLog("Err:Data2D refused, nothing kept (" + file + ")");
        FreePartialDrawing(min, max);
    }
    // The extents panel and the layers' tool check below ask whether a
    // drawing is loaded: the one just read is, also the first after the start.
    LoadedJob.DrawingLoaded = DrawingList.Head != nullptr;
    if (!complete) {
        ClearMeasuredZIfXYOnly();
        TakeDrawingExtents(min, max);
    } else if (format == DrawingFormat::Hpgl) {
        if (HpglImportSettings.InHpglBottomLeft) MoveDrawingToBottomLeft(DrawingList, min, max);
        ClearMeasuredZIfXYOnly();
        SpocitejMinimaMaxima();
    } else {
        PlaceLoadedDrawing(sender, min, max);
        ClearMeasuredZIfXYOnly();
        TakeDrawingExtents(min, max);
    }
    BuildViewList(format == DrawingFormat::Ydf);
    ComZoomLimits();
    Log.AddSysLog("Sys:Finalization Time=" + Ms(start) + (format == DrawingFormat::Drill ? "" : " ms"));
    return complete;
}

// The check file's window and log lines around its write.
void ControlNcStep(const std::function<void()>& write) {
    const uint64_t start = GetTickCount64ms();
    MessageWindowSetup box;
    box.caption = MainTexts[CreatingLoadLogText];
    box.memoVisible = false;
    box.okVisible = false;
    box.height = 45;
    OpenMessageWindow(box);
    Log.AddSysLog("Sys:ControlNC Start");
    write();
    CloseMessageWindow();
    Log.AddSysLog("Sys:ControlNC End, Time=" + Ms(start) + " ms");
}

std::string ControlNcPath() { return Glob.ProgDir + "Control.nc"; }

// The check file is named by its fixed name, wherever the program folder is.
void PutControlNcFile(NcListFile& file) {
    if (const int err = file.Put(); err != 0) {
        Log.AddSysLog("Err:ControlNC write FAILED (Control.NC) ErCode:" + SystemErrorText(err), 5144);
        ShowMsg(Msg(351) + " Control.NC", MkError, MbOk);
    }
}

void PutControlNC(NcListFile& file) {
    ControlNcStep([&] { PutControlNcFile(file); });
}

// The drawing's program and its paths in the view; a refused drawing has
// neither: the program a part would give could be run, and a huge refused
// file would build a huge one. The program goes into the check file as it
// is made (or is only counted without one) and is not held: it can be many
// times the drawing, and every run or save generates it again.
void GenerateDrawingProgram(bool complete) {
    NcLineList.Clear();
    LoadedJob.DrawingProgramLines = 0;
    if (Glob.UseGL) GlClearPaths();
    // A refused drawing has no program: its check file is empty, as the
    // program list is, rather than the program of the job before.
    std::optional<NcListFile> check;
    if (Glob.SaveControlNC) check.emplace(ControlNcPath(), true);
    if (complete) {
        GenerateGcode(ViewList.Head, [&](std::string_view line) {
            ++LoadedJob.DrawingProgramLines;
            if (check) check->Add(line);
        });
    }
    if (Glob.UseGL) GlResetView(0);
    if (check) PutControlNC(*check);
}

// Steps 5 to 12 of a drawing load, from the chosen file on. The job list's
// own loads keep the list: it is running them. False when nothing was read
// (a refused file leaves an empty job).
bool LoadDrawingFile(const std::string& file, int filter, bool sender, bool keepSetTools, bool keepJobList) {
    const uint64_t start = GetTickCount64ms();
    const std::string before = LoadedJob.JobFileName;
    LoadedJob.JobFileName = file;
    ComRedraw();
    Log.AddSysLog("Sys:Data2D Open=" + file);
    const DrawingFormat format = DrawingFormatOf("f" + DrawingExtension(file, filter));
    // The layers' tools and flags stay the drawing's in the view until a new
    // one is read: a load that reads nothing keeps them with it.
    const bool read = DrawingWillBeRead(file, format, sender);
    bool complete = false;
    if (read) {
        if (!keepSetTools) ForgetToolNames();
        // A milling set named on the command line keeps its tools for the
        // drawing the start-up loads after it.
        const ToolLayerTable setTools = Glob.RTool;
        CamStartServices().InitTool();
        CamSections().InitOps();
        // The tool types stay as the start-up read them from the shop's
        // file: put back to the nine built-in ones, the catalogue would lose
        // the shop's types, enables and presets until the next start, and the
        // drawing's layers that name a type beyond the nine would lose it.
        if (keepSetTools) Glob.RTool = setTools;
        SetLayerFlagsAfterLoad();
        if (Glob.UseGL) GlClearDonePath();
        complete = ReadDrawing(file, format, sender);
    }
    LoadedJob.DrawingLoaded = DrawingList.Head != nullptr;
    SetNotesMenu(true);
    SetPanelButton(SbtnPanelSave2D, true);
    SetPanelButton(SbtnpanelEdit, false);
    if (read) {
        GenerateDrawingProgram(complete);
        if (Glob.CalcPathLength) LengthFormFill();
        CloseMessageWindow();
        // The view shows what the read left, also when the reader stopped
        // with nothing, under the caption of what it holds.
        CaptionAfterRead(file, complete);
        ComRedraw();
    } else {
        // Nothing was read: the drawing in the view stays the job, under
        // its own name.
        LoadedJob.JobFileName = before;
    }
    Log.AddSysLog("Sys:Load Total  Time=" + Ms(start) + " ms");
    ShowNotesAfterLoad();
    ActivePlane = DrawingPlane;
    SetCycleCounter(GetCycleCounter(LoadedJob.JobFileName));
    if (!keepJobList) InitJobList();
    return read;
}

// A reader's error ends the load with its message instead of the program.
bool LoadDrawingCaught(const std::string& file, int filter, bool sender, bool keepSetTools, bool keepJobList) {
    try {
        return LoadDrawingFile(file, filter, sender, keepSetTools, keepJobList);
    } catch (const std::exception& e) {
        CloseMessageWindow();
        Log.AddSysLog(std::string("Err:Load2DMNU FAILED ErCode:") + e.what(), 5235);
        ShowMsg(Msg(303), MkError, MbOk);
        return false;
    }
}

void Load2D(bool sender, const std::string& given) {
    const int mode = UiMode;
    Log.AddSysLog("Usr:Load 2D Start");
    if (!PovoleniKlicem()) return Log.AddSysLog("Usr:Load 2D End");
    if (RunGuardedPlcEvent(kBeforeLoad2D, StrOutIntNotesDg) == GuardedEnd::Halt)
        return Log.AddSysLog("Usr:Load 2D End (err)");
    CtrlBtnSave();
    CtrlBtnDisab();
    UiMode = UiLoad2D;
    ActivePlane = 1;
    const bool keepSetTools = !sender && !StartVars.SetName.empty();
    std::string file = given;
    int filter = LastOpen2DFilter();
    bool go = true;
    if (sender) {
        const FileDialogChoice choice = AskOpenFile(
            {MainTexts[Open2DTitleText], DataFolder(Glob.DataDir2D), ProposedDrawing(), Open2DFilter(), filter});
        go = choice.chosen;
        file = choice.file;
        filter = lastOpen2DFilter = choice.filterIndex;
    }
    if (go) {
        LoadDrawingCaught(file, filter, sender, keepSetTools, false);
    }
    UiMode = mode;
    CtrlBtnRestore();
    Log.AddSysLog("Usr:Load 2D End");
}

void Load3D(bool sender, const std::string& given) {
    Log.AddSysLog("Usr:Load 3D Start");
    if (!PovoleniKlicem()) return Log.AddSysLog("Usr:Load 3D End");
    CtrlBtnSave();
    CtrlBtnDisab();
    const int mode = UiMode;
    UiMode = UiLoad3D;
    ActivePlane = 1;
    std::string file = given;
    bool go = true;
    if (sender) {
        const FileDialogChoice choice =
            AskOpenFile({MainTexts[Open3DTitleText], DataFolder(Glob.DataDir3D), ProposedProgram(),
                         Open3DFilter(GcodeCfg.Extenze), LastOpen3DFilter()});
        go = choice.chosen;
        file = choice.file;
        lastOpen3DFilter = choice.filterIndex;
    }
    if (go) {
        Log.AddSysLog("Sys:Data3D Open=" + file);
        if (!FileExists(file)) {
            LoadedJob.JobFileName = file;
            ShowMsg(LoadedJob.JobFileName + "  " + Msg(10), MkError, MbOk);
        } else if (ProgramFileTaken(file)) {
            // Only a program that is read replaces the layers' tools and
            // flags: a drawing left in the view keeps its own.
            ForgetToolNames();
            LoadedJob.JobFileName = file;
            if (Glob.UseGL) GlClearDonePath();
            Reload3D(file);
            SetNotesMenu(true);
            ActivePlane = 1;
            InitJobList();
            SetCycleCounter(GetCycleCounter(LoadedJob.JobFileName));
            BuildManualToolList();
            SetLayerFlagsAfterLoad();
        }
    }
    UiMode = mode;
    CtrlBtnRestore();
    Log.AddSysLog("Usr:Load 3D End");
}

}  // namespace

int LastOpen2DFilter() { return lastOpen2DFilter > 0 ? lastOpen2DFilter : Glob.DefaultFileType2D + 1; }
int LastOpen3DFilter() { return lastOpen3DFilter > 0 ? lastOpen3DFilter : Glob.DefaultFileType3D + 1; }

void ResetJobFileDialogs() {
    lastOpen2DFilter = 0;
    lastOpen3DFilter = 0;
    ResetFileFilterTexts();
}

void Load2DMNUClick() { Load2D(true, {}); }
void Load2DMNUClick(const std::string& fileName) { Load2D(false, fileName); }
void Load3DMnuClick() { Load3D(true, {}); }
void Load3DMnuClick(const std::string& fileName) { Load3D(false, fileName); }

bool LoadJobListDrawing(const std::string& fileName) {
    ActivePlane = 1;
    ForgetToolNames();
    return LoadDrawingCaught(fileName, LastOpen2DFilter(), false, false, true) && DrawingList.Head != nullptr;
}

bool Reload3D(const std::string& fileName) {
    Log.AddSysLog("Sys:Parse NC Start");
    ComRedraw();
    const uint64_t start = GetTickCount64ms();
    std::string file = fileName;
    const bool fc16 = LastOpen3DFilter() == kFc16Filter;
    std::array<LayerRecord, LayerCount + 1> layers{};
    bool layersAside = false;
    if (!ProgramFileTaken(file)) {
        Log.AddSysLog("Sys:Parse NC End, Time=" + Ms(start) + " ms");
        return false;
    }
    if (ChooseProgramReader(file, fc16) != ProgramReader::None) {
        ShowLoadWindow(file, 45);
        NcRunList.Clear();
        // The read sets every layer the program uses running; the editor's
        // reload is the same job, so a tool the operator switched off (its
        // part done) stays off. A tool the edit brings in runs.
        std::optional<std::array<LayerRecord, LayerCount + 1>> before;
        if (UiMode == UiGcodeEditorSave) before = Glob.Layer;
        ProgramReadResult read;
        {
            const PlineAreaScope area;
            read = ReadProgramFile(fileName, fc16);
        }
        LoadedJob.DrawingLoaded = 0;
        if (before) {
            for (int n = 1; n <= ToolLayerCount; ++n) {
                LayerRecord& layer = Glob.Layer[static_cast<size_t>(n)];
                const LayerRecord& was = (*before)[static_cast<size_t>(n)];
                if (was.Use && layer.Use) layer.Run = was.Run;
            }
        }
        Log.AddSysLog("Sys:LoadTime=" + Ms(start));
        // A stopped load was told by its reader, with its line and cause
        // (the first move's missing word among them): a second box would
        // name a cause that may not be the one.
        if (read.Load.Tool > 0) UiMode = UiIdle;
        // The editor's reload keeps the layers the operator had set.
        if (UiMode == UiGcodeEditorSave) {
            layers = Glob.Layer;
            layersAside = true;
        }
        CloseMessageWindow();
        ClearMeasuredZIfXYOnly();
        SpocitejMinimaMaxima();
        BuildNcRunList(NcLineList, NcRunList);
        CaptionAfterRead(file, read.Load.Loaded);
        ComRedraw();
        ComZoomLimits();
        if (Glob.CalcPathLength) {
            MessageWindowSetup box;
            box.caption = "Počítám délky strojních drah";
            box.memoVisible = false;
            box.okVisible = false;
            box.progressVisible = true;
            box.height = 45;
            OpenMessageWindow(box);
            LengthFormFill();
            CloseMessageWindow();
        }
    }
    SetPanelButton(SbtnPanelSave2D, false);
    SetPanelButton(SbtnpanelEdit, true);
    if (Glob.SaveControlNC) WriteControlNC(NcLineList);
    Log.AddSysLog("Sys:Parse NC End, Time=" + Ms(start) + " ms");
    ShowNotesAfterLoad();
    if (layersAside) {
        Glob.Layer = layers;
        UiMode = UiIdle;
    }
    return true;
}

void WriteControlNC(const NcLines& list) {
    ControlNcStep([&] {
        NcListFile file(ControlNcPath(), true);
        for (std::string_view text : list) file.Add(text);
        PutControlNcFile(file);
    });
}

}  // namespace tolvex
