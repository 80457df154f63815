#pragma once
#include <string>
#include <vector>

namespace tolvex {

// File operations of the configuration and the other rewritten files. Each
// returns 0 or the system's error number (ErrorText gives its text).

// The lines of a text file, decoded (UTF-8, else Windows-1250); a line ends
// with LF or CR LF.
int ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// Writes the whole file through a temporary file beside it that is renamed
// into place, so a crash leaves the old or the new file, never half of one.
int WriteFileViaTemp(const std::string& path, const std::string& content);

// Appends to a file, creating it when missing.
int AppendText(const std::string& path, const std::string& content);

// Keeps a copy of an existing file under `backup` (a read-only backup is
// replaced too); nothing happens when the file does not exist.
int KeepBackup(const std::string& path, const std::string& backup);

bool PathExists(const std::string& path);
std::string ErrorText(int error);

}  // namespace tolvex
