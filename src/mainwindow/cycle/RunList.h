#pragma once
#include <string>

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

}  // namespace tolvex
