#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// Files over the operating system: whole-file reads, whole-file writes
// through a temporary file, appends and backups. Each operation returns 0 on
// success or the system's error number, so callers can report the system's
// own text for it (SystemErrorText).

// Reads a whole file as it is. A file of more than `maxBytes` (one that
// never ends, as a device in its place) is not read: EFBIG.
int ReadFileContent(const std::string& path, std::string& data, size_t maxBytes = SIZE_MAX);

// The most a file the program keeps is read as: far beyond any it writes
// (the configuration is a few hundred kB), so that one that never ends, or
// another file in its place, is damage and not the end of the memory.
constexpr size_t kStoredFileMaxBytes = size_t{16} << 20;

// Appends the lines of `data` to `lines`; a line ends with LF or CR LF, and
// a final line without one still counts.
void SplitLines(const std::string& data, std::vector<std::string>& lines);

// Reads the lines of a file as they are; a line ends with LF or CR LF.
int ReadFileLines(const std::string& path, std::vector<std::string>& lines);
// The same for a text file written by people or other programs: decoded
// from UTF-8, else from Windows-1250. `endsInsideLine`, when given, tells
// whether the last line lacks its line end: a writer that ends every line
// left it so only when its write or a copy of the file was cut.
int ReadTextLines(const std::string& path, std::vector<std::string>& lines, bool* endsInsideLine = nullptr,
                  size_t maxBytes = SIZE_MAX);

// An editor's UTF-8 byte-order mark is no part of a file's first line: left
// on, that line's first word would not read. Passes over one at the start
// of an open file and gives the bytes passed (3 or 0).
size_t SkipByteOrderMark(int fd);

// The lines ReadTextLines gives, one at a time, so that a large file is
// never held whole: Open looks through the file once for its encoding,
// then Next gives line after line from the first.
class TextFileLines {
public:
    TextFileLines() = default;
    ~TextFileLines();
    TextFileLines(const TextFileLines&) = delete;
    TextFileLines& operator=(const TextFileLines&) = delete;

    // 0 or the system's error number.
    int Open(const std::string& path);
    // False at the end or on a read error (Error() tells which).
    bool Next(std::string& line);
    // Back to the first line.
    int Rewind();
    int Error() const { return error_; }

private:
    // The next line as its bytes stand; false at the end or on an error.
    bool NextRaw(std::string& line);
    int fd_ = -1;
    int error_ = 0;
    bool eof_ = false;
    bool decode_ = false;
    std::string buffer_;
    size_t begin_ = 0;
};

// A file's bytes a piece at a time, so that a reader of a large file never
// holds it whole. A regular file is read up to the size it had when opened;
// anything else in its place (a device, a pipe), which tells no size, up to
// `maxBytes`, beyond which it is EFBIG.
class FilePieces {
public:
    FilePieces() = default;
    ~FilePieces();
    FilePieces(const FilePieces&) = delete;
    FilePieces& operator=(const FilePieces&) = delete;

    // 0 or the system's error number.
    int Open(const std::string& path, size_t maxBytes = SIZE_MAX);
    // Appends up to `bytes` more of the file to `to`; false at the end or
    // on a read error (Error() tells which).
    bool Append(std::string& to, size_t bytes);
    int Error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
    size_t left_ = 0;  // bytes still to read
    bool sized_ = false;
};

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

// The same for content handed over piece by piece as it is made, where the
// maker cannot be asked for the next piece: written to the temporary file
// as it comes, renamed into place by Commit. Dropped without Commit (a
// failure, an exception) it leaves the old file and removes the temporary one.
class FileReplacement {
public:
    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // After the first failure nothing more is written; Commit tells it.
    void Write(std::string_view piece);
    // 0 or the system's error number of the first failure so far.
    int Error() const { return err_; }
    // 0 or the system's error number of the first failure.
    int Commit(bool sync);

private:
    std::string path_;
    std::string temp_;
    int fd_ = -1;
    int err_ = 0;
};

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
