/*
 * Turns a configured record name into a path and replaces that file with a monitor's collected
 * text, reporting a failure in the log and to the operator.
 */
#include "machine/monitors/MonitorRecords.h"

#include <algorithm>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"

namespace tolvex {

std::string MonitorRecordPath(const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    // Only a leading slash keeps the name as it is: "rec\a.txt" becomes ProgDir + "rec/a.txt". The
    // name must not be empty, since front() needs a character.
    return path.front() == '/' ? path : Glob.ProgDir + path;
}

void SaveMonitorRecord(const std::string& monitor, const std::string& name, const std::string& text, int code,
                       int msg) {
    Log.AddSysLog("Sys:" + monitor + " FileSave=" + name);
    const int error = ReplaceFileContent(MonitorRecordPath(name), text, false);
    if (error == 0) return;
    Log.AddSysLog("Err:" + monitor + " write FAILED (" + name + ") ErCode:" + SystemErrorText(error), code);
    ShowMsg(Msg(msg) + name, MkError, MbOk);
}

}  // namespace tolvex
