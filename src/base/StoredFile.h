#pragma once
#include <string>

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

// Logs the damage with its cause and where the file was kept, keeps it
// aside and shows one message. Returns the kept name (empty when the file
// could not be kept; the message says why).
std::string ReportDamagedFile(const TDamagedFile& d);

// The backup a save takes of the file it replaces, unless the backup is
// held (see above). 0 or the system's error number.
int BackupBeforeSave(const std::string& path, const std::string& backup);

// A kept copy lies beside the file: its backup is the last good copy.
bool BackupHeld(const std::string& path);

// The file was read damaged in this run and nothing has been written over it
// since: a save over it waits for the operator's choice.
bool ReadDamagedThisRun(const std::string& path);
// The operator chose to write it (or it was written): no longer damaged.
void ForgetDamagedRead(const std::string& path);
// Back to a program start (tests start there).
void ResetStoredFiles();

}  // namespace tolvex
