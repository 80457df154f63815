#include "config/ConfigFile.h"

#include <filesystem>
#include <vector>

#include "base/Log.h"
#include "base/StoredFile.h"
#include "base/MsgBoxSeam.h"
#include "config/ConfigKeys.h"
#include "config/Glob.h"
#include "config/KeySplit.h"
#include "config/RefPoints.h"
#include "config/SetupBlock.h"
#include "config/StyleStep.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

// A file that cannot be read stays as it is: nothing writes over it, nor
// over its backup, unless the operator chooses to.
void ReportReadFailure(const std::string& fileName, const std::string& why) {
    Log.AddSysLog("Err:Cfg read FAILED (" + fileName + ") ErCode:" + why, 5132);
    ReportDamagedFile({.path = fileName,
                       .backup = ConfigBackupName(fileName),
                       .cause = why,
                       .keep = KeepBy::Copy,
                       .goesOn = Msg(435) + "\r\n" + Msg(129),
                       .logCode = 5132,
                       .head = Msg(338) + fileName});
}

void HoldAll() {
    static const std::vector<const CfgKey*> held = [] {
        std::vector<const CfgKey*> v;
        for (const CfgSection& s : MachineSections())
            for (const CfgKey& k : s.keys)
                if (k.hold) v.push_back(&k);
        return v;
    }();
    for (const CfgKey* k : held) HoldKey(*k);
}

// The values of the file that do not read, or lie outside what the program
// can use: each keeps its default, every other value is read and used, and
// nothing writes the file, nor its backup, unless the operator chooses to
// (base/StoredFile.h).
void ReportDamagedValues(const std::string& fileName, const std::vector<TDamagedValue>& values) {
    LogDamagedValues(fileName, values, 5132);
    ReportDamagedFile({.path = fileName,
                       .backup = ConfigBackupName(fileName),
                       .cause = DamagedValuesCause(values),
                       .keep = KeepBy::Copy,
                       .goesOn = DamagedValuesGoOn(values) + "\r\n" + Msg(129),
                       .logCode = 5132,
                       .head = Msg(338) + fileName});
}

// Every line, key or not, is followed by the holding rules (PackLen). A
// damaged value does not stop the reading: stopping there would leave the
// later keys at their defaults.
std::vector<TDamagedValue> ReadKeyLines(const std::vector<std::string>& lines) {
    const auto& keys = MachineReaderKeys();
    CfgLine line;
    std::vector<TDamagedValue> damaged;
    KeyFirstLines seen;
    for (size_t n = 0; n < lines.size(); ++n) {
        ReadCfgLine(lines[n], line);
        if (line.hasValue) {
            auto it = keys.find(line.key);
            const size_t first = it != keys.end() ? seen.Seen(line.key, n + 1) : 0;
            if (first != 0) {
                const CfgKey& k = *it->second.front();
                damaged.push_back(
                    KeyWrittenTwice(n + 1, lines[n], k.key, FormatKeyValue(k), first, lines[first - 1]));
            } else if (it != keys.end()) {
                for (const CfgKey* k : it->second) {
                    const ReadStatus r = ReadKeyValue(*k, line);
                    if (IsValueDamage(r)) damaged.push_back(DamagedKeyValue(*k, n + 1, lines[n], r, &line));
                }
            }
        }
        HoldAll();
    }
    // Also for a file without lines: its values are held like any other's.
    HoldAll();
    return damaged;
}

}  // namespace

std::string FormatMachinePart() {
    std::string out;
    for (const CfgSection& s : MachineSections()) {
        if (!s.title.empty()) out += s.title + "\r\n";
        for (const std::string& l : s.head) out += l + "\r\n";
        for (const CfgKey& k : s.keys) {
            if (!k.written || (k.present && !k.present())) continue;
            out += s.indent + k.key + "=" + FormatKeyValue(k) + "\r\n";
        }
        for (const std::string& l : s.tail) out += l + "\r\n";
        if (s.blankAfter) out += "\r\n";
    }
    return out;
}

void FileToParam(const std::string& fileName) { FileToParam(fileName, ReadCfgText(fileName)); }

void FileToParam(const std::string& fileName, const TCfgText& text) {
    // No built-in password: the shipped Default.cfg holds the machine builder's.
    Glob.CfgHeslo.clear();
    if (!FileExists(fileName)) return;

    for (const CfgSection& s : MachineSections())
        if (s.beforeRead) s.beforeRead();
    std::vector<TDamagedValue> damaged;
    if (text.error) {
        ReportReadFailure(fileName, SystemErrorMsg(text.error));
    } else {
        damaged = ReadKeyLines(text.lines);
    }

    // A file cut short is told by the SETUP block's count, once.
    const int setupValues = ReadGlobalCfg(fileName, text, &damaged);
    if (!damaged.empty()) {
        if (setupValues >= SetupMinCount)
            ReportDamagedValues(fileName, damaged);
        else
            LogDamagedValues(fileName, damaged, 5132);
    }
    LoadStyleStep();
    for (const CfgSection& s : MachineSections())
        if (s.afterRead) s.afterRead();
}

bool ParamToFile(const std::string& fileName) {
    PutBackRefPointSnapshot();
    // One replacement for both parts, so that a failure never leaves a file
    // without its SETUP block; a failure is still told as the part's that
    // met it, the block's with its own line and code.
    FileReplacement file(fileName);
    file.Write(FormatMachinePart());
    if (int err = file.Error()) {
        Log.AddSysLog("Err:Cfg write FAILED (" + fileName + ") ErCode:" + SystemErrorText(err), 3024);
        ShowMsg(Msg(348) + fileName, MkError, MbOk);
        return false;
    }
    file.Write(FormatSetupBlock(true));
    // The flush and the close end the block's writing.
    if (int err = file.Commit(true)) {
        Log.AddSysLog("Err:Global Cfg write FAILED (" + fileName + ") ErCode:" + SystemErrorText(err), 5141);
        ShowMsg(Msg(348) + fileName, MkError, MbOk);
        return false;
    }
    ForgetDamagedRead(fileName);
    return true;
}

std::string ConfigBackupName(const std::string& fileName) {
    return std::filesystem::path(fileName).replace_extension(".bak").string();
}

int BackupConfigFile(const std::string& fileName) { return BackupBeforeSave(fileName, ConfigBackupName(fileName)); }

bool SaveConfigFile(const std::string& fileName) {
    const std::string backup = ConfigBackupName(fileName);
    if (int err = BackupConfigFile(fileName)) {
        Log.AddSysLog("Err:Cfg write FAILED (" + backup + ") ErCode:" + SystemErrorText(err), 3024);
        ShowMsg(Msg(348) + backup, MkError, MbOk);
        return false;
    }
    return ParamToFile(fileName);
}

}  // namespace tolvex
