/*
 * Carries out what the operator types or picks in the YLP screen's entry field. An opener sets the
 * prompt and, for files, the list; YlpEditKeyPress later closes the entry and uses Ylp.Selection
 * to choose the action, so Selection has to be set before the text arrives. Actions load or save
 * drawings, positions and sets, change the rapid height or run the spindle test. Typed file names
 * get a default extension and pass YlpNameConfined before they are joined to a folder, and the
 * state lines and file label are refreshed at the end.
 */
#include "mainwindow/ylp/YlpEntry.h"

#include <algorithm>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "cam/JobSetValues.h"
#include "cam/MillSetFile.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/NcProgram.h"
#include "job/readers/DrawingLoadOptions.h"
#include "job/readers/PositionsFile.h"
#include "job/readers/YdfReader.h"
#include "job/readers/YdfWriter.h"
#include "machine/SpindleSeam.h"
#include "platform/FileOps.h"
#include "platform/FolderList.h"
#include "mainwindow/common/MainFormInit.h"
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/view/View2D.h"
#include "mainwindow/view/ViewCommands.h"
#include "mainwindow/view/JobMinMax.h"
#include "mainwindow/jobfiles/RunList.h"
#include "mainwindow/jobfiles/JobFileDialogs.h"
#include "mainwindow/common/MachineLock.h"
#include "mainwindow/ylp/YlpScreen.h"
#include "mainwindow/ylp/YlpTables.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// The cast to unsigned char is needed because tolower is undefined for negative char values, which
// letters beyond ASCII can have.
std::string LowerAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The dot belongs to the result and the last one counts: "a.b.ydf" gives ".ydf".
std::string ExtensionOf(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// An empty folder stays empty; a separator added to it would turn a relative path into one from
// the root.
std::string WithSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

// Leaves Ylp.Selection alone, since YlpEditKeyPress closes the entry first and then switches on
// it.
void CloseEntry() {
    Ylp.EntryOpen = false;
    Ylp.Files.clear();
    Ylp.Prompt.clear();
    Ylp.SetKeyVisible = false;
}

void Missing(const std::string& path) { ShowMsg(path + "  " + Msg(10), MkError, MbOk); }

// A typed name that would leave its folder is refused, logged and shown.
bool Confined(const std::string& name) {
    if (YlpNameConfined(name)) return true;
    Log.AddSysLog("Err:YLP file name refused=" + name);
    Missing(name);
    return false;
}

// The question before a file is replaced; true to write.
bool MayWrite(const std::string& path) {
    if (!FileExists(path)) return true;
    // The box keeps the button pressed in MsgResult; its call returns none.
    ShowMsg(Msg(11) + ":\r\n" + path + "\r\n\r\n" + Msg(12), MkWarning, MbYes | MbNo);
    return MsgResult == MrYes;
}

// Back to the position table after a positions file (as action 4 without its refills).
void BackToPositions() {
    Ylp.ParamEnabled = false;
    Ylp.PositionEnabled = true;
    Ylp.Selection = YlpPolohy;
}

// Checks name, existence and extension before anything is touched, so a refused entry leaves the
// loaded job as it was. From the layer loop on, the old job is given up.
void OpenDrawing(const std::string& typed) {
    const std::string name = YlpWithExtension(typed, ".ydf");
    if (!Confined(name)) return;
    const std::string path = YlpDrawingFolder() + name;
    if (!FileExists(path)) return Missing(path);
    if (LowerAscii(ExtensionOf(name)) != ".ydf") return;
    for (int n = 1; n <= LayerCount; ++n) Glob.Layer[static_cast<size_t>(n)].Show = 1;
    // The layers' Run flags start from the configured OnLoadOn, whatever was chosen for the
    // previous drawing.
    for (int n = 1; n <= ToolLayerCount; ++n) Glob.Layer[static_cast<size_t>(n)].Run = Glob.OnLoadOn;
    LoadedJob.JobFileName = path;
    Op().Show(Display::MainCaption, MainCaption() + " - " + path);
    // The old drawing and both program lists are emptied before the read, so that nothing of the
    // previous job is mixed with the new one.
    FreeJobLists();
    NcLineList.Clear();
    NcRunList.Clear();
    AxisPos4 min, max;
    bool complete = false;
    {
        const PlineAreaScope area;  // the reader's polyline builder
        complete = LoadYDF(path, min, max);
    }
    // A refused drawing leaves nothing of itself to be machined.
    if (!complete) {
        Log.AddSysLog("Err:Data2D refused, nothing kept (" + path + ")");
        // A refused file does not return here: the rest runs on with empty lists and zero extents,
        // so that the views and tables are brought up to date as well.
        FreeJobLists();
        min = max = AxisPos4{};
    }
    PlaceLoadedDrawing(true, min, max, true);
    // Taken from the list rather than from the reader's result, so a file that reads well but
    // holds no entity also counts as no drawing.
    LoadedJob.DrawingLoaded = DrawingList.Head != nullptr;
    LoadedJob.DrawingProgramLines = 0;  // the screen generates no program
    LoadedJob.ExtentsMcsMin = LoadedJob.ExtentsWcsMin = min;
    LoadedJob.ExtentsMcsMax = LoadedJob.ExtentsWcsMax = max;
    SpocitejMinimaMaxima();
    Op().Show(Display::RefPointView, "");
    BuildViewList(true);
    ComZoomLimits();
    YlpStrGridPositionView();
    YlpStrGridParamView();
}

void SaveDrawing(const std::string& typed) {
    std::string path;
    if (Trim(typed).empty()) {
        path = LoadedJob.JobFileName;  // the loaded job's own full name
        if (path.empty()) return;
        if (ExtensionOf(path).empty()) path += ".ydf";
    } else {
        const std::string name = YlpWithExtension(typed, ".ydf");
        if (!Confined(name)) return;
        path = YlpDrawingFolder() + name;
    }
    // Asked last, once the path is settled, so a refused name brings no question about replacing a
    // file.
    if (!MayWrite(path)) return;
    if (LoadedJob.DrawingLoaded) SaveYDF(path, DrawingList.Head);
}

// An empty name takes the file loaded or saved last; without one, nothing.
std::string PositionsPath(const std::string& typed) {
    if (Trim(typed).empty()) return Ylp.PositionsFile;
    const std::string name = YlpWithExtension(typed, ".pos");
    return Confined(name) ? WithSeparator(Glob.ProgDir) + name : std::string();
}

// An empty result means the name was refused or no set file is known yet; callers stop on it.
std::string SetPath(const std::string& typed) {
    if (Trim(typed).empty()) return SetFileName;
    const std::string name = YlpWithExtension(typed, ".set");
    return Confined(name) ? WithSeparator(Glob.ProgDir) + name : std::string();
}

void LoadPositionsFile(const std::string& typed) {
    const std::string path = PositionsPath(typed);
    if (path.empty()) return BackToPositions();
    if (!FileExists(path)) {
        Missing(path);
        return BackToPositions();
    }
    // The file is remembered only after it has loaded, so an empty name typed later does not lead
    // to one that failed.
    if (LowerAscii(ExtensionOf(path)) == ".pos" && LoadPositionsToCfg(path, Glob)) {
        Ylp.PositionsFile = path;
        YlpStrGridPositionView();
        YlpShowStateLines();
    }
    BackToPositions();
}

void SavePositionsFile(const std::string& typed) {
    const std::string path = PositionsPath(typed);
    // The order matters: the operator is asked only for a usable path, and the write runs only
    // after the answer.
    if (!path.empty() && MayWrite(path) && SaveCfgPositions(path, Glob)) {
        Ylp.PositionsFile = path;
        YlpShowStateLines();
    }
    YlpStrGridPositionView();
    BackToPositions();
}

void LoadSetFile(const std::string& typed) {
    // Set before the checks, so each early return below leaves this selection too.
    Ylp.Selection = YlpView;
    const std::string path = SetPath(typed);
    if (path.empty()) return;
    if (!FileExists(path)) return Missing(path);
    if (LowerAscii(ExtensionOf(path)) != ".set") return;
    Log.AddSysLog("Usr:Set Load");
    // The set dialog's loader: a file without its whole "TOOLS" section is
    // refused and told, where reading it would empty every layer's passes.
    if (!BtnOtevritSetClick(path)) return;
    // From here on an empty name in SetPath means this file; a refused load keeps the former one.
    SetFileName = path;
    YlpStrGridParamView();
    YlpStrGridPositionView();
    YlpShowStateLines();
}

void SaveSetFile(const std::string& typed) {
    Ylp.Selection = YlpView;
    const std::string path = SetPath(typed);
    if (path.empty() || !MayWrite(path)) return;
    // Replaced whole: a failed write keeps the set that was there.
    ReplaceMillSet(path);
    YlpStrGridParamView();
    YlpStrGridPositionView();
}

void SetRapidHeight(const std::string& text) {
    std::string t = Trim(text);
    // A decimal comma is accepted: "2,5" is read as 2.5. Empty or unreadable text keeps the old
    // height, and the state lines then show that one.
    std::replace(t.begin(), t.end(), ',', '.');
    long double v = 0;
    if (!t.empty() && ParseNumber(t, v, 0, false)) SetValues.PrejezdNadMat = v;
    YlpShowStateLines();
}

// The lock comes first, so a machine that may not start does not ask the operator anything.
bool YlpSpindleMayStart(int64_t rpm) {
    if (!MachineLock()) return false;
    return AskConfirm(Msg(489) + " " + std::to_string(rpm) + " " + MainTexts[87]);
}

void SpindleTest(const std::string& text) {
    std::string t = Trim(text);
    std::replace(t.begin(), t.end(), ',', '.');
    long double v = 0;
    if (t.empty() || !ParseNumber(t, v, 0, false)) return;
    // The fraction is dropped, then the value is limited. With limits of 5000 and 24000, 30000
    // becomes 24000 and 3000 becomes 0, which switches the spindle off instead of running it too
    // slowly.
    int64_t rpm = TruncFloat(v);
    const TRVreteno& spindle = Glob.RVreteno[0];
    rpm = std::min<int64_t>(rpm, spindle.MaxOtacky);
    if (rpm < spindle.MinOtacky) rpm = 0;
    // Switching off needs neither the lock check nor a confirmation, so it works while a start
    // would be refused.
    if (rpm == 0) {
        Log.AddSysLog("Usr:YLP spindle test off");
        SpindleControl(SpindleOff, 0);
        return;
    }
    // The spindle starts only on a machine that may start and after a yes.
    if (!YlpSpindleMayStart(rpm)) return;
    Log.AddSysLog("Usr:YLP spindle test " + std::to_string(rpm));
    // Set before SpindleControl, whose call passes the direction but not this speed.
    ProgSpindleSpeed = static_cast<long double>(rpm);
    SpindleControl(SpindleCW, 0);
}

}  // namespace

// Stricter than a path check: separators are refused altogether, so a subfolder cannot be named
// either, and ".." is refused anywhere, even in "a..b.ydf".
bool YlpNameConfined(const std::string& name) {
    const std::string t = Trim(name);
    if (t.empty() || t.find('/') != std::string::npos || t.find('\\') != std::string::npos) return false;
    if (t.find("..") != std::string::npos || t.find(':') != std::string::npos) return false;
    return true;
}

// "part" becomes "part.ydf", while "part.nc" keeps its ending; the loaders then turn it away by
// their own extension check.
std::string YlpWithExtension(const std::string& name, const std::string& extension) {
    const std::string t = Trim(name);
    if (t.empty()) return t;
    return ExtensionOf(t).empty() ? t + extension : t;
}

std::string YlpDrawingFolder() { return WithSeparator(DataFolder(Glob.DataDir2D)); }

// File endings are lowered before the comparison, so extension has to be given in lower case with
// its dot: ".pos" also finds "A.POS".
void YlpOpenEntry(const std::string& prompt, const std::string& folder, const std::string& extension) {
    Ylp.Files.clear();
    for (const std::string& f : ListFolderFiles(folder))
        if (LowerAscii(ExtensionOf(f)) == extension) Ylp.Files.push_back(f);
    Ylp.Prompt = prompt;
    Ylp.EntryOpen = true;
    YlpRefresh();
}

void YlpOpenNumberEntry(const std::string& prompt) {
    // Clears the list a file entry may have left, as a number has no files to pick from.
    Ylp.Files.clear();
    Ylp.Prompt = prompt;
    Ylp.EntryOpen = true;
    YlpRefresh();
}

// The entry is closed and redrawn before the action, so message boxes raised by it appear over the
// screen without the entry field.
void YlpEditKeyPress(const std::string& text) {
    CloseEntry();
    YlpRefresh();
    switch (Ylp.Selection) {
        case YlpOpen: OpenDrawing(text); break;
        case YlpRychloposuv: SetRapidHeight(text); break;
        case YlpSpindle: SpindleTest(text); break;
        case YlpSave: SaveDrawing(text); break;
        case YlpLoadPositions: LoadPositionsFile(text); break;
        case YlpSavePositions: SavePositionsFile(text); break;
        case YlpLoadSet: LoadSetFile(text); break;
        case YlpSaveSet: SaveSetFile(text); break;
        default: break;
    }
    YlpShowStateLines();
    // Built after the action, because OpenDrawing may have changed the job's file name.
    Ylp.LblFile = MainTexts[61] + LoadedJob.JobFileName;
    YlpRefresh();
}

// As in the three functions below, the selection is set first; it decides what YlpEditKeyPress
// does with the name.
void YLPNacistPolohy() {
    Ylp.Selection = YlpLoadPositions;
    YlpOpenEntry(MainTexts[62], Glob.ProgDir, ".pos");
}
void YLPUlozitPolohy() {
    Ylp.Selection = YlpSavePositions;
    YlpOpenEntry(MainTexts[62], Glob.ProgDir, ".pos");
}
void YLPNacistSet() {
    Ylp.Selection = YlpLoadSet;
    YlpOpenEntry(MainTexts[62], Glob.ProgDir, ".set");
}
void YLPUlozitSet() {
    Ylp.Selection = YlpSaveSet;
    YlpOpenEntry(MainTexts[62], Glob.ProgDir, ".set");
}

}  // namespace tolvex
