#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The hardware-list file Int/HwList-<ControllerId> under ProgDir: a header
// line, then "Adr<i>Type<t>=<identity>" for entries 0..10, CR LF ends.

// The file's path, the identity made fit for a file name (FileNamePart).
std::string HwListPath();
// The file's text for the list in memory.
std::string HwListText();
// Takes the entry lines into the list; every other line is passed over.
void ParseHwListLines(const std::vector<std::string>& lines);

// Logs "Sys:Write HW List" and writes the file; a failure is logged (5169)
// and shown (389).
void WriteHwList();
// Reads the file into the list without clearing it first. A missing file is
// logged (5016) only; a read failure is logged (5170) and shown (390).
void LoadHwList();

}  // namespace tolvex
