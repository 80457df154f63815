/*
 * Settles which configuration file the start uses and takes the main window's two display options
 * from it. ReadMainWindowOptions reads the file StartVars names, lets OfferChooser change that
 * name when UseCfgMan is set and several configurations exist, and rereads only if the path
 * changed. A failed read or an unusable answer travels in err to the log and message at the end.
 */
#include "app/MainWindowOptions.h"

#include "app/CfgChooser.h"

#include <cerrno>
#include <string>
#include <vector>

#include "dialogs/EntryDialogs.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "base/StartVars.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "config/CfgProbes.h"
#include "config/CfgText.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

// The folder keeps its slash, so folder + name rebuilds the path: "/a/b.cfg" gives "/a/" and
// "b.cfg".
void SplitPath(const std::string& full, std::string& folder, std::string& name) {
    auto slash = full.rfind('/');
    folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    name = slash == std::string::npos ? full : full.substr(slash + 1);
}

// The chooser answers with the chosen file's full path; cancel keeps the current one.
bool OfferChooser() {
    Log.AddSysLog("Sys:Cfgman open");
    Question q{CfgManDialogName, StartVars.CfgPath + StartVars.CfgName};
    q.value = StartVars.CfgPath;
    q.safeResult = MrCancel;
    Answer a = Op().Ask(q);
    if (a.result == 1 && !a.text.empty()) {
        std::string folder, name;
        SplitPath(a.text, folder, name);
        // An answer ending in "/" names no file; StartVars stays untouched and the caller reports
        // EINVAL.
        if (name.empty()) return false;
        StartVars.CfgName = name;
        if (!folder.empty()) StartVars.CfgPath = folder;
    }
    return true;
}

}  // namespace

int CountMachineConfigs(const std::string& folder) {
    bool readable = false;
    const size_t count = ListMachineConfigs(folder, false, &readable).size();
    // Both -1 and 0 fail the caller's "> 1" test, so an unreadable folder brings no chooser.
    return readable ? static_cast<int>(count) : -1;
}

void ReadMainWindowOptions() {
    TCfgText text = ReadCfgText(StartVars.CfgPath + StartVars.CfgName);
    int err = text.error;
    if (!err) TakeUseCfgMan(text.lines, Glob.UseCfgMan);
    if (!err && Glob.UseCfgMan && CountMachineConfigs(StartVars.CfgPath) > 1) {
        const std::string before = StartVars.CfgPath + StartVars.CfgName;
        if (!OfferChooser()) {
            err = EINVAL;
        } else if (StartVars.CfgPath + StartVars.CfgName != before) {
            // The window options belong to the chosen file.
            text = ReadCfgText(StartVars.CfgPath + StartVars.CfgName);
            err = text.error;
        }
    }
    // Cleared first, so after an error both options are off instead of keeping earlier values.
    Glob.MainOnTop = 0;
    Glob.MainFullScreen = 0;
    if (!err) TakeWindowOptions(text.lines, Glob.MainOnTop, Glob.MainFullScreen);
    if (err) {
        Log.AddSysLog("Err:Cfgman FAILED ErCode:" + SystemErrorText(err), 5124);
        ShowMsg(Msg(330), MkError, MbOk);
    }
}

}  // namespace tolvex
