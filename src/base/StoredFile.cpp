/*
 * Handles stored files that were read damaged: it keeps the damaged content beside the file, logs
 * and shows the cause, and decides whether a later save may renew the backup. ReportDamagedFile
 * records the path in a set shared by the whole run, and BackupBeforeSave consults that set as
 * well as the copies on disk. The text helpers turn lists of refused values into the cause and the
 * "goes on" line that a report carries, so they are called before it.
 */
#include "base/StoredFile.h"

#include <filesystem>
#include <set>

#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "platform/FileOps.h"
#include "platform/FolderList.h"

namespace tolvex {
namespace {

// Paths are compared as text, so a file must be named the same way when it is reported, asked
// about and forgotten.
std::set<std::string>& DamagedReads() {
    static std::set<std::string> reads;
    return reads;
}

// A failed read of either file counts as different, so an unreadable file never matches an earlier
// copy.
bool SameContent(const std::string& a, const std::string& b) {
    std::string da, db;
    return ReadFileContent(a, da, kStoredFileMaxBytes) == 0 && ReadFileContent(b, db, kStoredFileMaxBytes) == 0 && da == db;
}

// A file kept in place is read damaged at every start until the operator
// mends it: the copy kept the first time stands for the later ones too.
std::string KeptCopyOf(const std::string& path) {
    for (int n = 1; n <= 9999; ++n) {
        const std::string name = path + ".damaged" + (n > 1 ? std::to_string(n) : "");
        // The names run ".damaged", ".damaged2", ".damaged3"; the search ends at the first free
        // one, so a copy lying beyond a gap is not compared.
        if (!FileExists(name)) return {};
        if (SameContent(path, name)) return name;
    }
    return {};
}

int KeepCopy(const std::string& path, std::string& kept) {
    // An equal copy already there counts as success, which keeps repeated starts from piling up
    // identical files.
    if (kept = KeptCopyOf(path); !kept.empty()) return 0;
    std::string data;
    // What cannot be read cannot be copied, nor used where it lies: it goes
    // aside whole, and the name is free for what the program writes next.
    if (ReadFileContent(path, data, kStoredFileMaxBytes) != 0) return KeepAside(path, kept);
    for (int n = 1; n <= 9999; ++n) {
        const std::string name = path + ".damaged" + (n > 1 ? std::to_string(n) : "");
        // An existing copy with other content is left alone: with ".damaged" and ".damaged2"
        // taken, the new one becomes ".damaged3".
        if (FileExists(name)) continue;
        if (int err = ReplaceFileContent(name, data, true)) return err;
        kept = name;
        return 0;
    }
    return EEXIST;
}

}  // namespace

std::string ReportDamagedFile(const TDamagedFile& d) {
    // Recorded before the copy is tried, so that even when keeping it fails, BackupBeforeSave
    // still holds the backup back.
    DamagedReads().insert(d.path);
    std::string kept;
    int err = 0;
    if (FileExists(d.path)) err = d.keep == KeepBy::Move ? KeepAside(d.path, kept) : KeepCopy(d.path, kept);
    const std::string where = err == 0 ? "kept as " + kept : "not kept aside: " + SystemErrorText(err);
    const std::string head = d.logText.empty() ? "Err:" + d.path + " damaged" : d.logText;
    Log.AddSysLog(head + " (" + d.cause + "), " + where, d.logCode);

    std::string text = d.head.empty() ? Msg(11) + ": " + d.path + " " + Msg(153) : d.head;
    text += "\r\n" + Msg(431) + " " + d.cause;
    // The copies lie beside the file the message names: their names suffice.
    const auto name = [](const std::string& p) { return std::filesystem::path(p).filename().string(); };
    text += "\r\n" + (err == 0 ? Msg(432) + " " + name(kept) : Msg(433) + " " + SystemErrorMsg(err));
    if (!d.backup.empty() && FileExists(d.backup)) text += "\r\n" + Msg(434) + " " + name(d.backup);
    if (!d.goesOn.empty()) text += "\r\n" + d.goesOn;
    // Only the message box depends on this; by now the file is dealt with and the log line
    // written.
    if (!d.told) ShowMsg(text, d.kind, MbOk);
    return err == 0 ? kept : std::string();
}

std::string DamagedValueWhy(ValueFault fault) {
    switch (fault) {
        case ValueFault::NoNumber: return Msg(515);
        case ValueFault::NotWhole: return Msg(551);
        case ValueFault::OutOfRange: return Msg(516);
        case ValueFault::NotBoolean: return Msg(552);
        case ValueFault::NotAllowed: return Msg(553);
    }
    return Msg(515);
}

// The order matters: the blank test also catches an empty text, so value[0] below has a character
// to read. " 5" gets message 557, "+5" message 559, and "5x" the caller's own reason.
std::string NumberTextWhy(const std::string& value, const std::string& otherwise) {
    if (value.find_first_not_of(" \t\r") == std::string::npos) return Msg(556);
    if (value[0] == ' ' || value[0] == '\t') return Msg(557);
    if (value[0] == '+') return Msg(559);
    return otherwise;
}

namespace {

// "a, b, c a dalších 4": the first few, and how many more.
std::string FirstFew(const std::vector<std::string>& items) {
    // Five items give the first three, then message 549 and "2"; exactly three give no remainder.
    constexpr size_t kShown = 3;
    std::string out;
    for (size_t i = 0; i < items.size() && i < kShown; ++i) out += (i ? ", " : "") + items[i];
    if (items.size() > kShown) out += " " + Msg(549) + " " + std::to_string(items.size() - kShown);
    return out;
}

std::string TrimmedLine(const std::string& text) {
    size_t from = 0, to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t' || text[to - 1] == '\r')) --to;
    return text.substr(from, to - from);
}

}  // namespace

std::string DamagedValuesCause(const std::vector<TDamagedValue>& values) {
    if (values.empty()) return {};
    const TDamagedValue& v = values.front();
    std::string cause = Msg(455) + " " + std::to_string(v.line) + ": " + QuotedShort(TrimmedLine(v.text)) + " (" +
                        v.why + ")";
    // Only the first value is quoted and the others are counted: four values end in "3".
    // LogDamagedValues writes out every one.
    if (values.size() > 1) cause += " " + Msg(549) + " " + std::to_string(values.size() - 1);
    return cause;
}

std::string DamagedValuesGoOn(const std::vector<TDamagedValue>& values) {
    std::vector<std::string> defaults, firsts;
    // Splits the values by what is in force instead: a default, or the first of several lines with
    // the same key. Each group has its own message and its own limit of three.
    for (const TDamagedValue& v : values) (v.firstKept ? firsts : defaults).push_back(v.key + "=" + v.used);
    std::string out = defaults.empty() ? std::string() : Msg(550) + " " + FirstFew(defaults);
    if (!firsts.empty()) out += (out.empty() ? "" : "\r\n") + Msg(568) + " " + FirstFew(firsts);
    return out;
}

TDamagedValue KeyWrittenTwice(size_t line, const std::string& text, const std::string& key, const std::string& used,
                              size_t firstLine, const std::string& firstText) {
    return {.line = line,
            .text = text,
            .key = key,
            .why = Msg(567) + " " + std::to_string(firstLine) + ": " + TrimmedLine(firstText),
            .used = used,
            .firstKept = true};
}

size_t KeyFirstLines::Seen(const std::string& key, size_t line) {
    const auto [at, added] = first_.try_emplace(key, line);
    return added ? 0 : at->second;
}

void LogDamagedValues(const std::string& path, const std::vector<TDamagedValue>& values, int logCode) {
    for (const TDamagedValue& v : values)
        Log.AddSysLog("Err:" + path + " line " + std::to_string(v.line) + ": '" + TrimmedLine(v.text) +
                          "' refused, " + v.key + "=" + v.used + " in force",
                      logCode);
}

std::string CutAtLineEndCause(size_t lines, const std::vector<std::string>& missing) {
    std::string cause = Msg(548) + " " + std::to_string(lines);
    if (!missing.empty()) cause += ", " + Msg(518) + " " + FirstFew(missing);
    return cause;
}

std::string MissingLinesCause(const std::vector<std::string>& missing) { return Msg(518) + " " + FirstFew(missing); }

std::string KeptDamagedCopy(const std::string& path) {
    if (FileExists(path + ".damaged")) return path + ".damaged";
    const std::filesystem::path p(path);
    const std::string stem = p.filename().string() + ".damaged";
    const std::string folder = p.has_parent_path() ? p.parent_path().string() : ".";
    // Reached when the plain ".damaged" name is gone: any file whose name starts with it still
    // counts, such as "a.cfg.damaged2" for "a.cfg".
    for (const std::string& name : ListFolderFiles(folder))
        if (name.compare(0, stem.size(), stem) == 0) return (std::filesystem::path(folder) / name).string();
    return {};
}

bool BackupHeld(const std::string& path) { return !KeptDamagedCopy(path).empty(); }

// Returns 0 when the backup is held too, so the caller's save goes on; other codes come from
// KeepBackup alone. The copy on disk is checked first because it outlasts a restart, while the set
// of damaged reads covers this run only.
int BackupBeforeSave(const std::string& path, const std::string& backup) {
    if (BackupHeld(path)) {
        Log.AddSysLog("Sys:Backup held (" + backup + "), the damaged copy lies beside " + path);
        return 0;
    }
    // A backup is made only from a file that was read clean: one read
    // damaged whose copy could not be kept aside is no last good copy.
    if (ReadDamagedThisRun(path)) {
        Log.AddSysLog("Sys:Backup held (" + backup + "), " + path + " was read damaged");
        return 0;
    }
    return KeepBackup(path, backup);
}

bool ReadDamagedThisRun(const std::string& path) { return DamagedReads().contains(path); }

void ForgetDamagedRead(const std::string& path) { DamagedReads().erase(path); }

void ResetStoredFiles() { DamagedReads().clear(); }

}  // namespace tolvex
