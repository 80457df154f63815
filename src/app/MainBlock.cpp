/*
 * Runs the program start from the arguments to the main loop. RunMainBlock prepares the globals
 * and logs, takes the file names from the arguments, checks configuration and screen, and creates
 * the forms in three groups through the caller's hooks. The steps share StartVars, Glob and the
 * screen check switch, so PrepareStart, which resets them, must run before TakeRunParams, which
 * fills them, and ConfigFound needs the paths that TakeRunParams leaves. Failures found early are
 * held back until the first forms exist, and only then shown.
 */
#include "app/MainBlock.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "dialogs/MessageBox.h"
#include "app/ConfigFromBackup.h"
#include "app/MainWindowOptions.h"
#include "app/ResourceChecks.h"
#include "base/StartVars.h"
#include "base/TextHelpers.h"
#include "base/Version.h"
#include "config/Glob.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"
#include "base/DelphiDate.h"

namespace fs = std::filesystem;

namespace tolvex {
namespace {

constexpr size_t kShortStringMax = 255;

// Cuts to at most 255 bytes without splitting a UTF-8 character.
std::string CutShortBytes(std::string s) {
    if (s.size() <= kShortStringMax) return s;
    // s[n] is the first byte to be cut. While it is a continuation byte (10xxxxxx) the cut moves
    // back to the start of that character: a two-byte letter at 254 and 255 gives n = 254 and is
    // dropped whole.
    size_t n = kShortStringMax;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
    return s;
}

// "/home/op/Part.NC" gives the folder "/home/op/", the name "Part.NC" and the extension ".nc". The
// folder keeps its slash and the name its case; only the extension is lowered for comparing.
void SplitArgument(const std::string& arg, std::string& folder, std::string& name, std::string& ext) {
    auto slash = arg.rfind('/');
    folder = slash == std::string::npos ? std::string() : arg.substr(0, slash + 1);
    name = slash == std::string::npos ? arg : arg.substr(slash + 1);
    auto dot = name.rfind('.');
    ext = dot == std::string::npos ? std::string() : LowerCaseStr(name.substr(dot));
}

// PrepareStart switches it on, TakeRunParams may switch it off, and RunMainBlock reads it after
// both.
bool screenCheckOn = true;

// A stopped start writes its reason to the system log file; on the very first
// run the Logs folder does not exist yet (the start-up creates it later).
void SaveSysLogBeforeStop() {
    CreateFolder(Glob.ProgDir + "Logs");
    Log.SaveSysLog(true);
}

}  // namespace

// The result ends in '/', because callers append names directly, as in Glob.ProgDir + "Logs". An
// empty environment value counts as unset, and a relative folder is resolved against the current
// directory.
std::string ResolveProgDir(const char* envValue, const std::string& programFolder) {
    std::string dir = (envValue && *envValue) ? std::string(envValue) : programFolder;
    if (dir.empty()) dir = ".";
    std::error_code ec;
    if (dir[0] != '/') dir = fs::absolute(dir, ec).string();
    if (dir.back() != '/') dir += '/';
    return dir;
}

std::string PrepareStart(const std::string& progDir) {
    UiMode = UiStartup;
    Glob.ProgDir = progDir;
    Glob.GuiStyle = "dezazaverazir";
    // Drops whatever an earlier run left, so the arguments must be taken after this.
    StartVars = TStartVars{};
    screenCheckOn = true;

    // No file is written until the configuration has been read.
    Log.SetSysLogSize(100);
    Log.SetPlcLogSize(100);
    Log.SysRing().writeIndex = 0;
    Log.PlcRing().writeIndex = 0;
    Glob.ImedSysLogSave = 0;
    Glob.ImedSysLogFlush = 0;
    Glob.ImedPlcLogSave = 0;
    Glob.ImedPlcLogFlush = 0;

    Log.AddSysLog("-----[" + ShortDateText() + "]-----");
    Log.AddSysLog(std::string("Sys:") + kProgVersion + " (" + Glob.ProgDir + ")");
    LogRamStatus();
    // The warning is returned rather than shown, since no message box exists yet; empty means
    // there is nothing to tell.
    return CheckDiskSpace();
}

// Sorts the arguments by extension. Of two with the same kind the last one wins, and an argument
// with another extension, such as a switch, is kept only in RunPar.
void TakeRunParams(const std::vector<std::string>& args) {
    auto& v = StartVars;
    std::string runPar;
    for (const auto& arg : args) {
        runPar += "  " + arg;
        std::string folder, name, ext;
        SplitArgument(arg, folder, name, ext);
        if (ext == ".cfg") {
            v.CfgName = name;
            v.CfgPath = folder;
        } else if (ext == ".set") {
            v.SetName = name;
            v.SetPath = folder;
        } else if (ext == ".ydf" || ext == ".plt" || ext == ".nc") {
            v.JobName = name;
            v.JobPath = folder;
        } else if (ext == ".yjf") {
            v.JobListName = name;
            v.JobListPath = folder;
        }
    }
    v.RunPar = CutShortBytes(runPar);
    // A bare "a.cfg" has no folder and is therefore looked for in the program folder, not in the
    // current directory.
    for (std::string* path : {&v.CfgPath, &v.SetPath, &v.JobPath, &v.JobListPath})
        if (path->empty()) *path = Glob.ProgDir;

    Log.AddSysLog(v.RunPar.empty() ? "Sys:RunPar:none" : "Sys:RunPar=" + v.RunPar);
    Log.AddSysLog("Sys:System init Start");
    if (!ScreenCheckWanted()) screenCheckOn = false;
}

// Looks through the joined arguments with exact case, so RunPar must be stored before the call.
bool ScreenCheckWanted() { return StartVars.RunPar.find("NoMinScreenSizeCheck") == std::string::npos; }

bool ConfigFound() {
    const std::string file = StartVars.CfgPath + StartVars.CfgName;
    std::error_code ec;
    // Also turns away a folder of that name. The error code overload reports a failure as false
    // instead of throwing.
    if (!fs::is_regular_file(file, ec)) return false;
    // A file that cannot be read is no configuration: its backup is offered.
    if (std::ifstream in(file, std::ios::binary); !in) return false;
    // So is one far larger than any the program writes.
    if (const auto size = fs::file_size(file, ec); ec || size > kStoredFileMaxBytes) return false;
    Log.AddSysLog("Sys:CFG file found=" + file);
    return true;
}

// One side below its minimum is enough to fail; a screen of exactly the minimum size passes.
bool ScreenTooSmall(int64_t width, int64_t height) {
    return width < Glob.MinScreenSizeX || height < Glob.MinScreenSizeY;
}

void StopForSmallScreen(int64_t width, int64_t height) {
    Log.AddSysLog("Err:Check screen size FAILED,Low screen resolution", 4009);
    SaveSysLogBeforeStop();
    ShowMsg("Chyba:Tolvex nelze spustit.\r\nRozlišení  obrazovky je:" + std::to_string(width) + " x " +
                std::to_string(height) + "\r" + "\n" + "Vyžadováno minimálně je:" +
                std::to_string(Glob.MinScreenSizeX) + " x " + std::to_string(Glob.MinScreenSizeY),
            MkError, MbOk);
}

void StopForMissingConfig() {
    const std::string file = StartVars.CfgPath + StartVars.CfgName;
    Log.AddSysLog("Err:No CFG file=" + file, 5015);
    SaveSysLogBeforeStop();
    // Something in its place that cannot be read is told with its cause.
    const std::string cause = WhyConfigUnreadable();
    ShowMsg("Chyba:Tolvex nelze spustit.\r\n\r\nChybí konfigurační soubor:\r\n" + file +
                (cause.empty() ? std::string() : "\r\n" + Msg(431) + " " + cause),
            MkError, MbOk);
}

// Returns kStartStopped when a check ends the start, otherwise the result of the loop, or 0
// without a loop hook. Every hook may be empty and is then skipped.
int RunMainBlock(const std::vector<std::string>& args, const std::string& progDir, const MainBlockHooks& hooks) {
    UiMode = UiStartup;
    if (hooks.showSplash) hooks.showSplash();
    const std::string diskWarning = PrepareStart(progDir);
    TakeRunParams(args);
    const bool configMissing = !ConfigFound();

    // Without a screenSize hook both stay 0, which fails against a minimum above zero unless the
    // check is switched off.
    int64_t width = 0, height = 0;
    if (hooks.screenSize) hooks.screenSize(width, height);
    const bool screenFailed = screenCheckOn && ScreenTooSmall(width, height);

    if (hooks.createForms) hooks.createForms(1, kFormsBeforeChecks);
    // The disk check ran before the message box existed; its warning waits until now.
    if (!diskWarning.empty()) ShowMsg(diskWarning, MkError, MbOk);

    // Comes before the configuration is dealt with, so a start that must stop for its screen does
    // not first ask about the backup.
    if (screenFailed) {
        StopForSmallScreen(width, height);
        return kStartStopped;
    }
    Log.AddSysLog("Sys:Check Screen size OK");
    // The backup is offered only when the configuration is missing. ConfigFound then runs again,
    // so the file put in place must pass the same tests and is logged as found.
    if (configMissing && !(TakeConfigFromBackup() && ConfigFound())) {
        StopForMissingConfig();
        return kStartStopped;
    }

    // The form numbers continue where the previous group ended. The window options are read and
    // applied between the second and the third group, so the last forms are created with them
    // already in force.
    if (hooks.createForms) hooks.createForms(kFormsBeforeChecks + 1, kFormsBeforeOptions);
    ReadMainWindowOptions();
    if (hooks.applyWindowOptions) hooks.applyWindowOptions();
    if (hooks.createForms) hooks.createForms(kFormsBeforeOptions + 1, kFormCount);

    return hooks.runLoop ? hooks.runLoop() : 0;
}

}  // namespace tolvex
