/*
 * Loads and saves the tool layers and job set values as a milling-set file holding a TOOLS
 * section. Loading resolves the path regardless of letter case and passes the section's lines to
 * ReadToolsSection, which fills the shared globals; saving lets WriteToolsSection build the text,
 * then writes it out.
 */
#include "cam/files/MillSetFile.h"

#include <vector>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "cam/files/SectionLines.h"
#include "cam/files/ToolsSection.h"
#include "dialogs/MessageBox.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"

namespace tolvex {

std::string SetFileName;

void LoadMillSet(const std::string& fileName) {
    Log.AddSysLog("Sys:Set Load=" + fileName);
    const uint64_t started = GetTickCount64ms();
    const std::string path = ExistingPathNoCase(fileName);
    if (!FileExists(path)) {
        Log.AddSysLog("Err:Set file=" + fileName + " not exist", 5001);
        return;
    }
    std::vector<std::string> lines;
    // On a read error the lines are not applied and the layers stay as they were. A readable file
    // without the section is no error: the lines are empty, and ReadToolsSection still resets the
    // layers.
    if (int error = ReadFileSection(path, "TOOLS", false, lines); error != 0) {
        Log.AddSysLog("Err:Millset read FAILED (" + path + ") ErCode:" + SystemErrorText(error), 5126);
        ShowMsg(Msg(332), MkError, MbOk);
    } else {
        ReadToolsSection(lines);
    }
    SetFileName = path;
    Log.AddSysLog("Sys:Load Milset Time=" + std::to_string(GetTickCount64ms() - started) + " ms");
}

bool SaveMillSet(const std::string& fileName) {
    Log.AddSysLog("Sys:Set Save=" + fileName);
    std::string text;
    WriteToolsSection(text);
    if (int error = AppendFileContent(fileName, text, true); error != 0) {
        Log.AddSysLog("Err:MilSetToFile FAILED (" + fileName + ") ErCode:" + SystemErrorText(error), 5111);
        ShowMsg(Msg(305) + fileName, MkError, MbOk);
        return false;
    }
    return true;
}

void BtnOtevritSetClick(const std::string& fileName) {
    Log.AddSysLog("Usr:Set Load Start");
    LoadMillSet(fileName);
    Log.AddSysLog("Usr:Set Load End");
}

}  // namespace tolvex
