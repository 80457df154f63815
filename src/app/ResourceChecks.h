#pragma once
#include <string>

namespace tolvex {

// Logs the physical memory sizes in MB; RamOk is always set (the machine
// lock never waits for memory).
void LogRamStatus();

// Logs the free space of the file system that holds Glob.ProgDir and sets
// DiskOk from the answer. There are no drive letters here: any absolute
// ProgDir stands for its drive. Returns the warning to show to the operator
// when there is no free space (empty otherwise): at program start the
// message box does not exist yet, so the caller shows it once it does.
std::string CheckDiskSpace();

}  // namespace tolvex
