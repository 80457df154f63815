#pragma once
#include <string_view>

#include "job/program/NcLines.h"

namespace tolvex {

// Executes one line of the NC program on the machine: `line` gives its text
// (upper-cased and cut of its ";" comment here) and its successors feed the
// look-ahead. Failures show as Halted, or as a line
// that ended early.
void ExecuteProgramLine(NcLine line);

// The parts of a line the executor hands out; each is false when the line
// ends there. `command` is the line's command part.
bool ToolWord(std::string_view command, const std::string& comment);
// M-codes: false also when a handled two-digit code ended the line.
bool MCodeWord(std::string_view command);
bool LaserAndAirWords(std::string_view command);
void DwellWord(std::string_view command);

}  // namespace tolvex
