#include "comm/units/HwCfgAddresses.h"

#include "base/Log.h"
#include "base/StoredFile.h"
#include "config/ConfigFile.h"
#include "dialogs/MessageBox.h"
#include "comm/units/HwList.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

struct AddressKey {
    const char* name;
    int role;
};

// Tested in this order; the first key a line holds wins.
constexpr AddressKey kKeys[] = {
    {"IpAdr", 0},    {"CntAdr", 0},   {"Ip2Adr", 1},   {"Ip3Adr", 2},   {"FrekvAdr", 3},
    {"Frekv2Adr", 4}, {"Frekv3Adr", 5}, {"DIo1Adr", 6},  {"DIo2Adr", 7},  {"DIo3Adr", 8},
    {"AIo1Adr", 9},  {"AIo2Adr", 10}, {"AIo3Adr", 11}, {"IndepZPosAdr", 12}, {"IndepZHgtAdr", 13},
};

// The line (without its end) as it is to be written.
std::string RewrittenLine(const std::string& line) {
    for (const AddressKey& k : kKeys) {
        if (line.find(k.name) == std::string::npos) continue;
        const int entry = FindHwEntryByRole(k.role);
        if (entry == HwListSize - 1 && k.role == 0) return line;
        return std::string("  ") + k.name + "=" + HwList[entry].address;
    }
    return line;
}

std::string RewrittenText(const std::string& content) {
    std::string out;
    out.reserve(content.size());
    size_t pos = 0;
    while (pos < content.size()) {
        size_t lf = content.find('\n', pos);
        const size_t next = lf == std::string::npos ? content.size() : lf + 1;
        size_t end = lf == std::string::npos ? content.size() : lf;
        if (end > pos && content[end - 1] == '\r') --end;
        out += RewrittenLine(content.substr(pos, end - pos));
        out.append(content, end, next - end);
        pos = next;
    }
    return out;
}

}  // namespace

void WriteHwAddressesToCfg(const std::string& file) {
    // A configuration read damaged is the operator's to mend: written back
    // here it would read whole at the next start, and its backup, the copy to
    // mend it from, would be the next to go.
    if (ReadDamagedThisRun(file)) {
        Log.AddSysLog("Err:Write HW List to CFG skipped (" + file + "), the file was read damaged", 5171);
        return;
    }
    std::string content;
    int err = ReadFileContent(file, content, kStoredFileMaxBytes);
    if (err == 0) err = BackupConfigFile(file);
    if (err == 0) err = ReplaceFileContent(file, RewrittenText(content), true);
    if (err == 0) return;
    Log.AddSysLog("Err:Write HW List to CFG FAILED (" + file + ") ErCode:" + SystemErrorText(err), 5171);
    ShowMsg(Msg(389), MkError, MbOk);
}

}  // namespace tolvex
