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

// The first value the writer never writes (a work offset that is no number):
// the file was damaged there.
struct DamagedValue {
    const CfgKey* key = nullptr;
    std::string cause;
};

std::string DamageCause(size_t lineNo, const std::string& text, int why) {
    return Msg(455) + " " + std::to_string(lineNo) + ": " + Trim(text) + " (" + Msg(why) + ")";
}

// The message of why a refused value is damage; 0 when it is none.
int DamageMessage(const CfgKey& k, const CfgLine& line, ReadStatus r) {
    if (r == ReadStatus::NoNumber) return 515;
    if (r == ReadStatus::NotFinite) return 516;
    if (r == ReadStatus::NotItsForm && k.damaged) return k.damaged(line);
    return 0;
}

// The value keeps what it held before the line; the rest of the file is read
// and used, and nothing writes the file, nor its backup, unless the operator
// chooses to (base/StoredFile.h).
void ReportDamagedValue(const std::string& fileName, const DamagedValue& d) {
    ReportDamagedFile({.path = fileName,
                       .backup = ConfigBackupName(fileName),
                       .cause = d.cause,
                       .keep = KeepBy::Copy,
                       .goesOn = Msg(435) + ": " + d.key->key + "=" + FormatKeyValue(*d.key) + "\r\n" + Msg(129),
                       .logCode = 5132,
                       .head = Msg(338) + fileName});
}

// Every line, key or not, is followed by the holding rules (PackLen).
DamagedValue ReadKeyLines(const std::string& fileName, const std::vector<std::string>& lines) {
    const auto& keys = MachineReaderKeys();
    CfgLine line;
    DamagedValue damaged;
    for (size_t n = 0; n < lines.size(); ++n) {
        ReadCfgLine(lines[n], line);
        if (line.hasValue) {
            auto it = keys.find(line.key);
            if (it != keys.end()) {
                // A value that is not whole or out of its field's range is
                // logged, and the rest of the file is still read: stopping
                // here would leave the later keys at their defaults, and the
                // next save would write those defaults over them.
                for (const CfgKey* k : it->second) {
                    const ReadStatus r = ReadKeyValue(*k, line);
                    if (r == ReadStatus::NotWhole || r == ReadStatus::OutOfRange)
                        LogValueNotConverted(fileName, line.raw, r);
                    if (const int why = DamageMessage(*k, line, r); why != 0 && !damaged.key)
                        damaged = {k, DamageCause(n + 1, lines[n], why)};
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
    DamagedValue damaged;
    if (text.error) {
        ReportReadFailure(fileName, SystemErrorText(text.error));
    } else {
        damaged = ReadKeyLines(fileName, text.lines);
    }

    // A file cut short is told by the SETUP block's count, once.
    const int setupValues = ReadGlobalCfg(fileName, text);
    if (damaged.key && setupValues >= SetupMinCount) ReportDamagedValue(fileName, damaged);
    LoadStyleStep();
    for (const CfgSection& s : MachineSections())
        if (s.afterRead) s.afterRead();
}

bool ParamToFile(const std::string& fileName) {
    PutBackRefPointSnapshot();
    const std::string content = FormatMachinePart() + FormatSetupBlock(true);
    if (int err = ReplaceFileContent(fileName, content, true)) {
        Log.AddSysLog("Err:Cfg write FAILED (" + fileName + ") ErCode:" + SystemErrorText(err), 3024);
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
