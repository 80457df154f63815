#include "plc/PlcCfgFile.h"

#include <cerrno>
#include <cstdio>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/StartVars.h"
#include "base/StoredFile.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "platform/FileNoCase.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

const std::string kNl = "\r\n";

std::string ConfigFolder() { return StartVars.CfgPath.empty() ? Glob.ProgDir : StartVars.CfgPath; }

bool LeavesFolder(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return true;
    if (name.size() > 1 && name[1] == ':') return true;  // a drive letter
    size_t start = 0;
    for (;;) {
        const size_t sep = name.find_first_of("/\\", start);
        const std::string part = name.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
        if (part == "..") return true;
        if (sep == std::string::npos) return false;
        start = sep + 1;
    }
}

uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void ShowError(const std::string& text) { ShowMsg(text, MkError, MbOk); }

// What the operator is told of a fault: the box's first line and the cause.
struct FaultText {
    std::string box;
    std::string cause;
};

// The cause of a file that has no header: nothing in it, bytes that are no
// text (what a power cut leaves where the blocks were never written), or
// the first line of some other file.
std::string NoHeaderCause(const std::vector<std::string>& lines) {
    if (lines.empty()) return Msg(508);
    for (size_t n = 0; n < lines.size(); ++n)
        for (unsigned char c : lines[n])
            if (c < 0x20 && c != '\t') return Msg(484) + " " + std::to_string(n + 1) + ")";
    return Msg(528) + " " + kPlcCfgHeader;
}

// Logs a fault and gives what its box says.
FaultText ReportFault(PlcCfgFault fault, const std::string& name, int failedEvent, const TRPlc& rec,
                      const std::vector<std::string>& lines) {
    const std::string damaged = Msg(11) + ": " + name + " " + Msg(153);
    const auto logged = [&](const std::string& cause, int code) {
        Log.AddSysLog("Err:PlcCfg " + cause + " (" + name + ")", code);
    };
    switch (fault) {
    case PlcCfgFault::None:
        break;
    case PlcCfgFault::NotCompatible:
        logged("not compatible", 5206);
        return {Msg(199) + ": " + name + " " + Msg(200) + kNl + Msg(71), {}};
    case PlcCfgFault::NoHeader:
        return {damaged, NoHeaderCause(lines)};
    case PlcCfgFault::NoEventList:
        logged("EventList not found", 5207);
        return {damaged, Msg(155)};
    case PlcCfgFault::EventListCorrupted:
        logged("EventList corrupted", 5208);
        return {damaged, Msg(196)};
    case PlcCfgFault::EventsCorrupted: {
        const size_t i = static_cast<size_t>(failedEvent);
        const std::string event =
            std::to_string(failedEvent) + ". " + (i < rec.EventNames.size() ? rec.EventNames[i] : std::string());
        logged("Events (" + event + ") corrupted", 5209);
        return {damaged, Msg(203) + " (" + Msg(204) + " " + event + ")"};
    }
    case PlcCfgFault::ParamsCorrupted:
        logged("Variables corrupted", 5210);
        return {damaged, Msg(197)};
    case PlcCfgFault::PropsCorrupted:
        logged("RetryCfg corrupted", 5211);
        return {damaged, Msg(198)};
    }
    return {};
}

// "Mill.bak" is the backup of the configuration "Mill.cfg" that lies in the
// same folder: the PLC file's own keeps its whole name.
std::string BackupName(const std::string& path) { return path + ".bak"; }

// A file kept aside at an earlier start (one that could not be read at
// all) leaves its name free: the configuration keeps naming it, or its next
// save would switch the PLC off for good; the box names the kept copy and
// the backup, the operator's way back.
void NotFound(const std::string& name, const std::string& path) {
    const std::string kept = path.empty() ? std::string() : KeptDamagedCopy(path);
    const auto file = [](const std::string& p) { return p.substr(p.find_last_of('/') + 1); };
    Log.AddSysLog("Err:PlcCfg not found (" + name + ")" + (kept.empty() ? "" : ", kept as " + kept), 5006);
    std::string text = Msg(11) + ": " + name + " " + Msg(10);
    if (!kept.empty()) {
        text += kNl + Msg(432) + " " + file(kept);
        if (FileExists(BackupName(path))) text += kNl + Msg(434) + " " + file(BackupName(path));
    }
    ShowError(text + kNl + Msg(71));
    if (kept.empty()) RPlc.PlcCfgName.clear();
}

// The file is whole, but a value in it does not read: the PLC runs with the
// file, a parameter without that value, and an event with such a line fails
// where the line runs, as it would have. The file is kept and its backup
// held like any damaged file's.
void ReportValueDamage(const std::string& path, const std::string& name, const PlcValueDamage& d, const TRPlc& rec) {
    const size_t event = static_cast<size_t>(d.event);
    const bool twice = d.firstLine != 0;
    std::string cause, goesOn;
    if (twice) {
        // Told as every stored file tells it, with both lines; the first
        // parameter's value (or the first block) is what runs.
        cause = DamagedValuesCause({KeyWrittenTwice(d.line, d.text, d.key, d.used, d.firstLine, d.firstText)});
        goesOn = Msg(568) + " " + d.key + (d.event < 0 ? "=" + d.used : std::string());
    } else {
        cause = Msg(455) + " " + std::to_string(d.line) + ": " + QuotedShort(Trim(d.text)) + " (" + Msg(d.cause) + ")";
        goesOn = d.event < 0 ? Msg(435) + ": " + d.key + "="
                             : Msg(540) + " " + std::to_string(d.event) + ") " + rec.EventNames[event];
    }
    ReportDamagedFile({.path = path,
                       .backup = BackupName(path),
                       .cause = cause,
                       .keep = KeepBy::Copy,
                       .goesOn = goesOn + kNl + Msg(129),
                       .logText = "Err:PlcCfg " + name + " damaged",
                       .head = Msg(11) + ": " + name + " " + Msg(153)});
}

void AfterFailure() {
    if (Glob.RequirePlcOk) ShowError(Msg(11) + kNl + Msg(201));
}

}  // namespace

std::string PlcCfgPath(const std::string& name) {
    if (LeavesFolder(name)) return {};
    std::string path = ConfigFolder() + name;
    for (char& c : path)
        if (c == '\\') c = '/';
    const std::string found = FindPathNoCase(path);
    return found.empty() ? path : found;
}

void LoadPlcCfg(const std::string& name) {
    TRPlc& rec = RPlc;
    PlcCfgOk = 0;
    // The PLC is in use only with a file that loaded whole: the callers then
    // take a failed event's retry and quit properties.
    rec.Use = 0;
    rec.EventNames.clear();
    rec.EventBodies.clear();
    rec.EventCount = 0;
    rec.SelectedEvent = -1;
    const std::string path = PlcCfgPath(name);
    if (path.empty() || !FileExists(path)) {
        NotFound(name, path);
        AfterFailure();
        return;
    }
    std::string bytes;
    std::vector<std::string> lines;
    int err = ReadFileContent(path, bytes, kStoredFileMaxBytes);
    if (!err) err = ReadTextLines(path, lines, nullptr, kStoredFileMaxBytes);
    if (err) {
        // Nothing of it can be read (beyond every file the writer writes, one
        // that never ends, a folder in its place): it goes aside as every
        // stored file does, its backup held, and the configuration keeps
        // naming it (NotFound at the next start tells where it went).
        Log.AddSysLog("Err:PlcCfg read FAILED " + name + " ErCode:" + SystemErrorText(err), 5133);
        ReportDamagedFile({.path = path,
                           .backup = BackupName(path),
                           .cause = SystemErrorMsg(err),
                           .keep = KeepBy::Copy,
                           .goesOn = Msg(71) + kNl + Msg(129),
                           .logCode = 5133,
                           .logText = "Err:PlcCfg " + name + " damaged",
                           .head = Msg(339) + name});
        return;
    }
    int failedEvent = 0;
    PlcValueDamage damage;
    const PlcCfgFault fault = ParsePlcCfg(lines, rec, failedEvent, &damage);
    if (fault != PlcCfgFault::None) {
        const FaultText told = ReportFault(fault, name, failedEvent, rec, lines);
        if (fault == PlcCfgFault::NotCompatible) {
            // Another version's file: the PLC is off and nothing writes over it.
            ShowError(told.box);
            rec.PlcCfgName.clear();
        } else {
            // The record keeps what was read, and a save (the dialog's OK
            // with PlcAutoSave) would write it as a whole file: the damaged
            // one is kept beside it and its backup, the last good copy, held.
            // The name stays: cleared, the configuration's next save would
            // switch the PLC off for good.
            const bool nothingRead = fault == PlcCfgFault::NoHeader;
            ReportDamagedFile({.path = path,
                               .backup = BackupName(path),
                               .cause = told.cause,
                               .keep = KeepBy::Copy,
                               .goesOn = (nothingRead ? Msg(71) : Msg(436)) + kNl + Msg(129),
                               .logCode = nothingRead ? 5206 : 0,
                               .logText = "Err:PlcCfg " + name + " damaged",
                               .head = told.box});
        }
        AfterFailure();
        return;
    }
    if (damage.line != 0)
        ReportValueDamage(path, name, damage, rec);
    else
        ForgetDamagedRead(path);
    Log.AddSysLog("Sys:PlcCfg Load=" + name);
    // The file drives the machine with full power: the log keeps which one ran.
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08X", Crc32(bytes));
    Log.AddPlcLog("Plc:" + std::string(kPlcCfgHeader) + " (" + path + ") Size=" + std::to_string(bytes.size()) +
                  " CRC32=" + crc);
    PlcCfgOk = 1;
    rec.Use = !rec.PlcCfgName.empty();
}

void SavePlcCfg(const std::string& name) {
    const TRPlc& rec = RPlc;
    if (rec.EventCount <= 0) {
        Log.AddSysLog("Err:SavePlcCfg FAILED. empty eventlist", 3001);
        ShowError(Msg(11) + ": " + name + " " + Msg(154) + kNl + Msg(155));
        return;
    }
    // A file that loads into something else than what was edited would
    // change the machine's behaviour behind the operator's back.
    if (const std::string lost = PlcCfgNotKept(rec); !lost.empty()) {
        Log.AddSysLog("Err:SavePlcCfg FAILED. " + lost + " would not load back unchanged", 3001);
        ShowError(Msg(11) + ": " + name + " " + Msg(154) + kNl + lost + ": " + Msg(504));
        return;
    }
    const std::string path = PlcCfgPath(name);
    int err = path.empty() ? EACCES : 0;
    if (!err) err = BackupBeforeSave(path, BackupName(path));
    if (!err) err = ReplaceFileContent(path, PlcCfgText(rec), true);
    if (err) {
        Log.AddSysLog("Err:PlcCfg write FAILED (" + name + ") ErCode:" + SystemErrorText(err), 5162);
        ShowError(Msg(369) + name);
        return;
    }
    ForgetDamagedRead(path);
}

}  // namespace tolvex
