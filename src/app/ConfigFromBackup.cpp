#include "app/ConfigFromBackup.h"

#include <cerrno>
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/StartVars.h"
#include "config/ConfigFile.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

// Why the file cannot be read; empty when it reads.
std::string WhyUnreadable(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return SystemErrorText(EISDIR);
    std::string data;
    const int err = ReadFileContent(file, data);
    return err == 0 ? std::string() : SystemErrorText(err);
}

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

std::string WhyConfigUnreadable() {
    const std::string file = StartVars.CfgPath + StartVars.CfgName;
    return FileExists(file) ? WhyUnreadable(file) : std::string();
}

bool TakeConfigFromBackup() {
    const std::string file = StartVars.CfgPath + StartVars.CfgName;
    const std::string backup = ConfigBackupName(file);
    if (!FileExists(file)) return false;
    const std::string cause = WhyUnreadable(file);
    Log.AddSysLog("Err:Cfg read FAILED (" + file + ") ErCode:" + cause, 5132);
    if (!FileExists(backup) || !WhyUnreadable(backup).empty()) return false;
    if (!AskConfirm(Msg(338) + file + "\r\n" + Msg(431) + " " + cause + "\r\n" + Msg(532) + " " + NameOf(backup))) {
        Log.AddSysLog("Usr:Cfg backup=No");
        return false;
    }
    Log.AddSysLog("Usr:Cfg backup=Yes");
    std::string kept, data;
    int err = KeepAside(file, kept);
    if (err == 0) err = ReadFileContent(backup, data);
    if (err == 0) err = ReplaceFileContent(file, data, true);
    if (err != 0) {
        Log.AddSysLog("Err:Cfg write FAILED (" + file + ") ErCode:" + SystemErrorText(err), 3024);
        ShowMsg(Msg(348) + file, MkError, MbOk);
        return false;
    }
    Log.AddSysLog("Sys:Cfg taken from its backup (" + backup + "), the unreadable one kept as " + kept);
    return true;
}

}  // namespace tolvex
