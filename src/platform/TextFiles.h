#pragma once
#include <string>
#include <vector>

namespace tolvex {

// Whole-file text operations over the operating system. Each returns 0 on
// success or the system's error number, so callers can report the system's
// own text for it (SystemErrorText).

// Writes `content` to `path` through a temporary file beside it that is then
// renamed into place, so a crash leaves either the old or the new file, never
// a half-written one. With `sync` the data (and the folder entry) reach the
// disk before the call returns.
int ReplaceFileContent(const std::string& path, const std::string& content, bool sync);

// Appends to `path`, creating it when missing; opened and closed per call.
// With `sync` the data reach the disk before the call returns.
int AppendFileContent(const std::string& path, const std::string& content, bool sync = false);

// Reads a whole file as it is.
int ReadFileContent(const std::string& path, std::string& data);

// Reads the lines of a text file; a line ends with LF or CR LF.
int ReadFileLines(const std::string& path, std::vector<std::string>& lines);

bool FileExists(const std::string& path);
// A missing file is not an error.
int RemoveFileIfPresent(const std::string& path);
int RenameFile(const std::string& from, const std::string& to);

std::string SystemErrorText(int error);

}  // namespace tolvex
