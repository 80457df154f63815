#include "cam/MillSetFile.h"

#include <vector>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "cam/files/SectionLines.h"
#include "cam/ToolsSection.h"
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
    if (int error = ReadFileSection(path, "TOOLS", false, lines); error != 0) {
        Log.AddSysLog("Err:Millset read FAILED (" + path + ") ErCode:" + SystemErrorText(error), 5126);
        ShowMsg(Msg(332), MkError, MbOk);
    } else if (const std::vector<std::string> told = ReadToolsSection(lines); !told.empty()) {
        std::string text = Msg(11) + ": " + path;
        for (const std::string& t : told) text += "\r\n" + t;
        ShowMsg(text + "\r\n" + Msg(435) + ": " + Msg(445) + " 0 mm", MkWarning, MbOk);
    }
    SetFileName = path;
    Log.AddSysLog("Sys:Load Milset Time=" + std::to_string(GetTickCount64ms() - started) + " ms");
}

namespace {

bool WriteMillSet(const std::string& fileName, int (*write)(const std::string&, const std::string&, bool)) {
    Log.AddSysLog("Sys:Set Save=" + fileName);
    std::string text;
    WriteToolsSection(text);
    if (int error = write(fileName, text, true); error != 0) {
        Log.AddSysLog("Err:MilSetToFile FAILED (" + fileName + ") ErCode:" + SystemErrorText(error), 5111);
        ShowMsg(Msg(305) + fileName, MkError, MbOk);
        return false;
    }
    return true;
}

}  // namespace

bool SaveMillSet(const std::string& fileName) { return WriteMillSet(fileName, AppendFileContent); }

bool ReplaceMillSet(const std::string& fileName) { return WriteMillSet(fileName, ReplaceFileContent); }

namespace {

// What keeps a set file from being one: its "TOOLS" section missing (another
// kind of file) or cut before "ENDTOOLS". The load resets every layer's
// passes before it reads them, so such a file would leave the layers without
// passes and the job without a cut, as if the set had loaded. Empty when the
// file is whole, or when it cannot be read (the load tells that itself).
std::string SetFileFault(const std::string& path) {
    std::vector<std::string> section;
    if (ReadFileSection(path, "TOOLS", false, section) != 0) return {};
    if (section.empty()) return "no TOOLS section";
    if (SplitSectionLine(section.back()).key == "ENDTOOLS") return {};
    std::vector<std::string> all;
    ReadSectionFile(path, all);
    return "TOOLS cut off by the end of the file (line " + std::to_string(all.size()) + ")";
}

}  // namespace

bool BtnOtevritSetClick(const std::string& fileName) {
    Log.AddSysLog("Usr:Set Load Start");
    const std::string path = ExistingPathNoCase(fileName);
    const bool exists = FileExists(path);
    const std::string fault = exists ? SetFileFault(path) : std::string();
    if (!fault.empty()) {
        Log.AddSysLog("Err:Millset read FAILED (" + path + ") " + fault, 5126);
        ShowMsg(Msg(332) + ": " + path + "\r\n" + Msg(431) + " " + fault, MkError, MbOk);
    } else {
        LoadMillSet(fileName);
    }
    Log.AddSysLog("Usr:Set Load End");
    return exists && fault.empty();
}

}  // namespace tolvex
