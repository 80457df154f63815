/*
 * Counts a file's lines between a start and an end entry in the system log.
 */
#include "base/FileLineCount.h"

#include <filesystem>

#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"
#include "platform/LineReader.h"

namespace tolvex {

long long CountFileLines(const std::string& fileName) {
    std::error_code ec;
    // A directory counts as no file; the error code overload keeps this test from throwing.
    if (!FileExists(fileName) || std::filesystem::is_directory(fileName, ec)) return 0;
    Log.AddSysLog("Sys:Line count Start");
    int error = 0;
    const long long lines = CountTextLines(fileName, error);
    if (lines < 0) {
        Log.AddSysLog("Err:Line count End, FAILED (" + fileName + ") ErCode:" + SystemErrorText(error), 5118);
        ShowMsg(Msg(324) + fileName, MkError, MbOk);
        // Callers get the same 0 as for a missing file, so they cannot tell a failure by the
        // result.
        return 0;
    }
    Log.AddSysLog("Sys:Line count End");
    return lines;
}

}  // namespace tolvex
