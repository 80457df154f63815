#include "app/ConfigFromBackup.h"

#include <cerrno>
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/StartVars.h"
#include "base/StoredFile.h"
#include "config/ConfigFile.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

// Why the file cannot be read; empty when it reads.
std::string WhyUnreadable(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return SystemErrorMsg(EISDIR);
    std::string data;
    const int err = ReadFileContent(file, data, kStoredFileMaxBytes);
    return err == 0 ? std::string() : SystemErrorMsg(err);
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
    // Gone, it was kept aside by an earlier start that could not read it:
    // its backup is the last good copy all the same.
    const std::string kept = FileExists(file) ? std::string() : KeptDamagedCopy(file);
    if (!FileExists(file) && kept.empty()) return false;
    const std::string cause = kept.empty() ? WhyUnreadable(file) : Msg(432) + " " + NameOf(kept);
    Log.AddSysLog("Err:Cfg read FAILED (" + file + ") ErCode:" + cause, 5132);
    if (!FileExists(backup) || !WhyUnreadable(backup).empty()) return false;
    // The message box is the one dialog there is this early in the start.
    ShowMsg(Msg(338) + file + "\r\n" + Msg(431) + " " + cause + "\r\n" + Msg(532) + " " + NameOf(backup), MkQuestion,
            MbYes | MbNo | MbDefaultYes);
    if (MsgResult != MrYes) {
        Log.AddSysLog("Usr:Cfg backup=No");
        return false;
    }
    Log.AddSysLog("Usr:Cfg backup=Yes");
    std::string aside = kept, data;
    int err = kept.empty() ? KeepAside(file, aside) : 0;
    if (err == 0) err = ReadFileContent(backup, data, kStoredFileMaxBytes);
    if (err == 0) err = ReplaceFileContent(file, data, true);
    if (err != 0) {
        Log.AddSysLog("Err:Cfg write FAILED (" + file + ") ErCode:" + SystemErrorText(err), 3024);
        ShowMsg(Msg(348) + file, MkError, MbOk);
        return false;
    }
    Log.AddSysLog("Sys:Cfg taken from its backup (" + backup + "), the unreadable one kept as " + aside);
    return true;
}

}  // namespace tolvex
