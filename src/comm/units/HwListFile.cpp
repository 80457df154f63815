/*
 * Saves the table of found units, HwList, as text and reads it back, so that the identities of an
 * earlier run are known before the units are asked again. HwListText and ParseHwListLines convert
 * between table and text without touching a file; WriteHwList and LoadHwList add the path, the log
 * and the error box. The file name carries the controller's id, so each controller has its own
 * list.
 */
#include "comm/units/HwListFile.h"

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/TextHelpers.h"
#include "comm/units/HwList.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

// Not checked on loading: the line holds no '=' and is passed over like any foreign line.
const char kHeader[] = "Yarvil Tolvex HW list file";


// The entry and type of a key "ADR<s>TYPE<t>" (upper case); false for any
// other key. Entry 10 is the empty entry every unanswered role finds: a line
// for it would make that role find a unit, so it is passed over too.
bool EntryKey(const std::string& key, int& entry, int& type) {
    // Whole keys are compared, so "ADR3TYPE6" gives entry 3 and type 6, while "ADR03TYPE6" or a
    // type above 13 gives nothing. The outputs are written on a match alone.
    for (int s = 0; s < HwListSize - 1; ++s)
        for (int t = 0; t < HwRoleCount; ++t)
            if (key == "ADR" + std::to_string(s) + "TYPE" + std::to_string(t)) {
                entry = s;
                type = t;
                return true;
            }
    return false;
}

}  // namespace

std::string HwListPath() {
    std::string dir = Glob.ProgDir;
    // ProgDir may come with or without its closing slash; an empty one leaves a path relative to
    // the working directory.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "Int/HwList-" + FileNamePart(Glob.ControllerId);
}

std::string HwListText() {
    std::string text = std::string(kHeader) + "\r\n";
    // Entries without a role are written as well; their type lies outside 0..13, so EntryKey
    // refuses them on loading.
    for (int i = 0; i < HwListSize; ++i)
        text += "Adr" + std::to_string(i) + "Type" + std::to_string(HwList[i].type) + "=" + HwList[i].identity + "\r\n";
    return text;
}

void ParseHwListLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        int entry = 0, type = 0;
        // The upper-casing covers the key alone; the identity keeps its case.
        if (!EntryKey(UpperCaseStr(TrimLeft(line.substr(0, eq))), entry, type)) continue;
        HwList[entry].type = static_cast<uint8_t>(type);
        // Cut at the first '=', so an identity may itself contain one. When two lines name the
        // same entry, the later one stands.
        HwList[entry].identity = line.substr(eq + 1);
        HwList[entry].address = static_cast<char>('0' + entry);
    }
}

void WriteHwList() {
    Log.AddSysLog("Sys:Write HW List");
    const std::string path = HwListPath();
    const int err = ReplaceFileContent(path, HwListText(), true);
    if (err == 0) return;
    Log.AddSysLog("Err:Write HW List FAILED (" + path + ") ErCode:" + SystemErrorText(err), 5169);
    ShowMsg(Msg(389), MkError, MbOk);
}

void LoadHwList() {
    const std::string path = HwListPath();
    if (!FileExists(path)) {
        Log.AddSysLog("Err:Load HWlist FAILED (file:" + path + " not found", 5016);
        return;
    }
    Log.AddSysLog("Sys:Load HWlist");
    std::vector<std::string> lines;
    // The lines go into a local vector first, so a failed read leaves HwList as it was.
    const int err = ReadTextLines(path, lines, nullptr, kStoredFileMaxBytes);
    if (err != 0) {
        Log.AddSysLog("Err:Load HWlist FAILED (" + path + " ErCode:" + SystemErrorText(err), 5170);
        ShowMsg(Msg(390) + path, MkError, MbOk);
        return;
    }
    ParseHwListLines(lines);
}

}  // namespace tolvex
