#pragma once
#include <string>

namespace tolvex {

// Creates the folder and any missing parents; an existing folder is no
// error. Returns 0 or the system's error number.
int CreateFolder(const std::string& path);

// The process's current folder; empty when it cannot be told.
std::string CurrentFolder();

}  // namespace tolvex
