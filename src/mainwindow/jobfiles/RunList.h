#pragma once
#include <string>
#include <string_view>

#include "platform/FileOps.h"

#include "job/program/NcLines.h"

namespace tolvex {

// The NC program filtered by the layers' run flags: what an NC-program job runs.
extern NcLines NcRunList;

// Fills `run` from `source`: a line's first T word before its ";" comment
// (one or two characters of digits, "-" or ".") naming tool 1..64 switches
// to that layer's run flag until the next such word; lines before the first
// T word are kept. "T123" reads as tool 12.
void BuildNcRunList(const NcLines& source, NcLines& run);

// Some line of the program names a tool 1..64 by its T word.
bool HasToolWord(const NcLines& source);

// Writes every line of `list` to `fileName`, one line each, to the disk;
// `numbered` puts "N" + the line's index from 0 + " " before each (the
// check copy Control.nc). A failure logs 5144 and shows message 351 with
// the file's name; false then.
bool WriteNcListFile(const std::string& fileName, const NcLines& list, bool numbered = false);

// The same file written as its lines come, so that a program made only for
// it (a drawing's at its load) is never held whole: Add each line, then
// Finish, which puts the file in place (false and reported as above after a
// failure). Dropped without Finish, the file stays as it was.
class NcListFile {
public:
    NcListFile(const std::string& fileName, bool numbered);
    void Add(std::string_view text);
    // The lines added so far.
    size_t Lines() const { return index_; }
    bool Finish();
    // Puts the file in place as Finish does, without its log lines and
    // message: 0 or the system's error number, for a caller that reports
    // its own failure.
    int Put();

private:
    std::string fileName_;
    FileReplacement file_;
    std::string piece_;
    size_t index_ = 0;
    bool numbered_;
};

}  // namespace tolvex
