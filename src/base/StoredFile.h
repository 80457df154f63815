#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace tolvex {

// One rule for every file the program keeps and rewrites (configuration,
// G-code settings, style, statistics, tool types, magazine, plasma
// presets, last machine state, PLC file): a file read damaged is told to the
// operator with its name and cause, kept aside as "<file>.damaged" (never
// replaced by a later one), and its last good copy, the backup, is held. The
// hold lasts as long as a kept copy lies beside the file, across starts: a
// file written from a damaged read reads whole at the next start, and taking
// its backup from it then would lose the good copy. The operator ends the
// hold by removing the kept copy.

enum class KeepBy {
    Move,  // the file leaves its place; the next save writes a new one
    Copy,  // the file stays where its name is configured (the program goes
           // on with it as far as it was read); a copy is kept, or, when it
           // cannot even be read, the file itself goes aside
};

struct TDamagedFile {
    std::string path;
    std::string backup;  // its last good copy; empty when it has none
    std::string cause;   // what is wrong, for the operator
    KeepBy keep = KeepBy::Move;
    std::string goesOn;  // what the program uses instead (shown last)
    int logCode = 0;
    std::string logText;  // the log line's head; empty: "Err:<file> damaged"
    std::string head;    // the first line shown; empty: the file's message
    int kind = 1;        // of the message box (MkError)
    bool told = false;   // the reader showed the damage already: logged only
};

// A value of a stored file that does not read as its type, or reads but lies
// outside what the program can use: the file is damaged there. Its reader
// leaves that value alone at its default, reads every other value, and tells
// them all in one message (cause DamagedValuesCause, goesOn
// DamagedValuesGoOn): taken silently, a value would be written back changed
// at the next save and the operator's own would be lost from both copies.
struct TDamagedValue {
    size_t line = 0;          // 1-based
    std::string text;         // the line as the file holds it
    std::string key;          // as the writer writes it
    std::string why;          // the value's own cause (DamagedValueWhy)
    std::string used;         // what the program uses instead, as the file writes it
    bool firstKept = false;   // a key written twice: `used` is its first line's value
};
enum class ValueFault { NoNumber, NotWhole, OutOfRange, NotBoolean, NotAllowed };
// The cause of one value in the program's language ("není číslo").
std::string DamagedValueWhy(ValueFault fault);
// Why a value written for a number does not read, where its first
// character tells more than `otherwise`: none at all ("chybí hodnota"), a
// blank before the number, a plus sign where only a minus reads.
std::string NumberTextWhy(const std::string& value, const std::string& otherwise);
// "řádek 12: VmaxX=9e999 (číslo mimo rozsah)", with "a dalších 2" for the rest.
std::string DamagedValuesCause(const std::vector<TDamagedValue>& values);
// What the program goes on with: every other value as the file holds it, and
// the damaged ones at their defaults, named with those.
std::string DamagedValuesGoOn(const std::vector<TDamagedValue>& values);
// The writer writes each key once: a key found again is damage (a copy
// joined to another, a line added by hand), told with both lines. Its first
// line's value stays in force (`used`, as the writer writes it), the second
// is refused: taken, it would be written back and reach the backup.
TDamagedValue KeyWrittenTwice(size_t line, const std::string& text, const std::string& key, const std::string& used,
                              size_t firstLine, const std::string& firstText);
// The first line of each key of one file.
class KeyFirstLines {
public:
    // 0 for a key not seen before (its line is remembered), else the line
    // (1-based) where it was first.
    size_t Seen(const std::string& key, size_t line);

private:
    std::unordered_map<std::string, size_t> first_;
};
// One log line for each damaged value (the message tells the first).
void LogDamagedValues(const std::string& path, const std::vector<TDamagedValue>& values, int logCode);

// A file that lacks lines the writer always writes (its keys, its closing
// lines) was cut at a line's end: "soubor končí po řádku 10, chybí: OfukOn,
// OfukOff a dalších 3".
std::string CutAtLineEndCause(size_t lines, const std::vector<std::string>& missing);
// The same where the file ends as the writer ends it: "chybí: OfukOn".
std::string MissingLinesCause(const std::vector<std::string>& missing);

// Logs the damage with its cause and where the file was kept, keeps it
// aside and shows one message. Returns the kept name (empty when the file
// could not be kept; the message says why).
std::string ReportDamagedFile(const TDamagedFile& d);

// The backup a save takes of the file it replaces, unless the backup is
// held (see above) or the file was read damaged in this run (a backup is
// made only from a file read clean). 0 or the system's error number.
int BackupBeforeSave(const std::string& path, const std::string& backup);

// A kept copy lies beside the file: its backup is the last good copy.
bool BackupHeld(const std::string& path);
// The name of the first kept copy beside the file; empty when none lies there.
std::string KeptDamagedCopy(const std::string& path);

// The file was read damaged in this run and nothing has been written over it
// since: a save over it waits for the operator's choice.
bool ReadDamagedThisRun(const std::string& path);
// The operator chose to write it (or it was written): no longer damaged.
void ForgetDamagedRead(const std::string& path);
// Back to a program start (tests start there).
void ResetStoredFiles();

}  // namespace tolvex
