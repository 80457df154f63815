#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tolvex {

// Files over the operating system: whole-file reads, whole-file writes
// through a temporary file, appends and backups. Each operation returns 0 on
// success or the system's error number, so callers can report the system's
// own text for it (SystemErrorText).

// Reads a whole file as it is.
int ReadFileContent(const std::string& path, std::string& data);

// Appends the lines of `data` to `lines`; a line ends with LF or CR LF, and
// a final line without one still counts.
void SplitLines(const std::string& data, std::vector<std::string>& lines);

// Reads the lines of a file as they are; a line ends with LF or CR LF.
int ReadFileLines(const std::string& path, std::vector<std::string>& lines);
// The same for a text file written by people or other programs: decoded
// from UTF-8, else from Windows-1250.
int ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// Writes `content` to `path` through a temporary file beside it that is then
// renamed into place, so a crash leaves either the old or the new file, never
// a half-written one. With `sync` the data (and the folder entry) reach the
// disk before the call returns.
int ReplaceFileContent(const std::string& path, const std::string& content, bool sync);
// The same for content made piece by piece, so that a large file is never
// held whole: `next` fills the (emptied) piece and returns false after the
// last one.
int ReplaceFileContentByPieces(const std::string& path, const std::function<bool(std::string& piece)>& next,
                               bool sync);

// Appends to `path`, creating it when missing; opened and closed per call.
// With `sync` the data reach the disk before the call returns.
int AppendFileContent(const std::string& path, const std::string& content, bool sync = false);

// Keeps a copy of an existing file under `backup` (a read-only backup is
// replaced too); nothing happens when the file does not exist.
int KeepBackup(const std::string& path, const std::string& backup);

// Moves a file the program could not read out of the way of the next save:
// renamed to the first free name of "<path>.damaged", "<path>.damaged2" ...,
// so an earlier one kept aside is never replaced. `kept` is the new name.
int KeepAside(const std::string& path, std::string& kept);

// Something of that name exists (a folder too: reading it then fails and is
// reported as a read failure, not as a missing file).
bool FileExists(const std::string& path);
// A missing file is not an error.
int RemoveFileIfPresent(const std::string& path);
int RenameFile(const std::string& from, const std::string& to);

std::string SystemErrorText(int error);

}  // namespace tolvex
