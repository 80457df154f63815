#pragma once
#include <string>

namespace tolvex {

// The command of one line of an event text: the text before its first ";",
// without blanks and control characters at either end. `comment` tells
// whether a ";" was there (a comment line is skipped; an empty line that is
// not a comment ends the event).
std::string PlcLineCommand(const std::string& line, bool& comment);

// An event text as it may be written to the PLC file without changing which
// lines run: the reader drops empty lines and ends the last line, so lines
// that never run (after an empty line, or an unfinished last line) are
// written as comments; trailing empty lines are left out.
std::string RunnableText(const std::string& body);

}  // namespace tolvex
