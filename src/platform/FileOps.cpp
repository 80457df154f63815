#include "platform/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/TextDecode.h"

namespace tolvex {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// A line this long is taken out of the text that holds it, not copied, so
// that a file of one huge line is held once, not twice.
constexpr size_t kTakeLineFrom = 1 << 20;

int WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

// The rename itself is only durable once the folder's entry is on the disk.
void SyncFolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

namespace {
// The line of `data` that starts at `start`: its length without its CR LF
// or LF, and where its end stands (the text's size for the last line).
size_t LineSpan(const std::string& data, size_t start, size_t& len) {
    size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    len = end - start;
    if (len > 0 && data[start + len - 1] == '\r') --len;
    return end;
}
}  // namespace

void SplitLines(const std::string& data, std::vector<std::string>& lines) {
    size_t start = 0;
    while (start < data.size()) {
        size_t len = 0;
        const size_t end = LineSpan(data, start, len);
        lines.push_back(data.substr(start, len));
        start = end + 1;
    }
}

int ReplaceFileContent(const std::string& path, const std::string& content, bool sync) {
    // Written from where it lies: the logs' policies pass whole rings of
    // megabytes, which a piece copied first would double.
    FileReplacement file(path);
    file.Write(content);
    return file.Commit(sync);
}

int ReplaceFileContentByPieces(const std::string& path, const std::function<bool(std::string& piece)>& next,
                               bool sync) {
    FileReplacement file(path);
    std::string piece;
    for (bool more = true; more && file.Error() == 0;) {
        piece.clear();
        more = next(piece);
        file.Write(piece);
    }
    return file.Commit(sync);
}

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)), temp_(path_ + ".tmp") {
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) err_ = errno;
}

FileReplacement::~FileReplacement() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
}

void FileReplacement::Write(std::string_view piece) {
    if (err_ == 0 && !piece.empty()) err_ = WriteAll(fd_, piece);
}

int FileReplacement::Commit(bool sync) {
    if (fd_ < 0) return err_ != 0 ? err_ : EBADF;
    int err = err_;
    if (err == 0 && sync && ::fsync(fd_) != 0) err = errno;
    if (::close(fd_) != 0 && err == 0) err = errno;
    fd_ = -1;
    if (err == 0 && ::rename(temp_.c_str(), path_.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp_.c_str());
        err_ = err;
        return err;
    }
    if (sync) SyncFolderOf(path_);
    return 0;
}

int AppendFileContent(const std::string& path, const std::string& content, bool sync) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int err = WriteAll(fd, content);
    if (err == 0 && sync && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

int ReadFileContent(const std::string& path, std::string& data, size_t maxBytes) {
    data.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
            ::close(fd);
            return EFBIG;
        }
        data.reserve(static_cast<size_t>(st.st_size));
    }
    char buf[65536];
    int err = 0;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        if (n == 0) break;
        // A device or a pipe tells no size: it is read up to the bound.
        if (static_cast<size_t>(n) > maxBytes - data.size()) {
            err = EFBIG;
            break;
        }
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (err == EFBIG) std::string().swap(data);
    return err;
}

int ReadFileLines(const std::string& path, std::vector<std::string>& lines) {
    std::string data;
    if (int err = ReadFileContent(path, data); err != 0) return err;
    SplitLines(data, lines);
    return 0;
}

TextFileLines::~TextFileLines() {
    if (fd_ >= 0) ::close(fd_);
}

int TextFileLines::Open(const std::string& path) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return error_ = errno;
    error_ = 0;
    eof_ = false;
    decode_ = false;
    buffer_.clear();
    begin_ = 0;
    // Line ends are single bytes that no UTF-8 sequence holds, so the file is
    // UTF-8 exactly when each of its lines is.
    std::string line;
    while (!decode_ && NextRaw(line)) decode_ = !IsValidUtf8(line);
    if (error_ != 0) return error_;
    return Rewind();
}

int TextFileLines::Rewind() {
    if (fd_ < 0) return error_ = EBADF;
    if (::lseek(fd_, static_cast<off_t>(SkipByteOrderMark(fd_)), SEEK_SET) < 0) return error_ = errno;
    eof_ = false;
    buffer_.clear();
    begin_ = 0;
    return error_ = 0;
}

bool TextFileLines::NextRaw(std::string& line) {
    // The bytes before `scan` hold no line end yet: a long line is searched once.
    size_t scan = begin_;
    for (;;) {
        const size_t end = buffer_.find('\n', scan);
        if (end != std::string::npos || (eof_ && begin_ < buffer_.size())) {
            const size_t stop = end == std::string::npos ? buffer_.size() : end;
            size_t len = stop - begin_;
            if (len > 0 && buffer_[begin_ + len - 1] == '\r') --len;
            if (begin_ == 0 && len >= kTakeLineFrom) {
                // A long line takes the buffer itself (kTakeLineFrom); what
                // follows it there is at most one read's worth.
                line.swap(buffer_);
                buffer_.assign(line, std::min(stop + 1, line.size()));
                line.resize(len);
                begin_ = 0;
                return true;
            }
            line.assign(buffer_, begin_, len);
            begin_ = stop + 1;
            return true;
        }
        if (eof_ || error_ != 0 || fd_ < 0) return false;
        buffer_.erase(0, begin_);
        begin_ = 0;
        scan = buffer_.size();
        char chunk[65536];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0) {
            if (errno != EINTR) error_ = errno;
        } else if (n == 0) {
            eof_ = true;
        } else {
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
}

FilePieces::~FilePieces() {
    if (fd_ >= 0) ::close(fd_);
}

int FilePieces::Open(const std::string& path, size_t maxBytes) {
    if (fd_ >= 0) ::close(fd_);
    error_ = 0;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return error_ = errno;
    struct stat st {};
    sized_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    left_ = sized_ ? static_cast<size_t>(st.st_size) : maxBytes;
    return 0;
}

bool FilePieces::Append(std::string& to, size_t bytes) {
    if (fd_ < 0 || error_ != 0) return false;
    if (left_ == 0) {
        // A device or a pipe that goes on past the bound is no file to read.
        char probe;
        if (!sized_ && ::read(fd_, &probe, 1) == 1) error_ = EFBIG;
        return false;
    }
    const size_t want = bytes < left_ ? bytes : left_;
    const size_t at = to.size();
    to.resize(at + want);
    for (;;) {
        const ssize_t n = ::read(fd_, to.data() + at, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error_ = errno;
        to.resize(at + (n > 0 ? static_cast<size_t>(n) : 0));
        if (n <= 0) {
            left_ = 0;
            return false;
        }
        left_ -= static_cast<size_t>(n);
        return true;
    }
}

bool TextFileLines::Next(std::string& line) {
    if (!NextRaw(line)) return false;
    if (!decode_) return true;
    for (char c : line) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            line = DecodeWindows1250(line);
            break;
        }
    }
    return true;
}

int ReadTextLines(const std::string& path, std::vector<std::string>& lines, bool* endsInsideLine, size_t maxBytes) {
    std::string data;
    if (int err = ReadFileContent(path, data, maxBytes); err != 0) return err;
    if (endsInsideLine) *endsInsideLine = !data.empty() && data.back() != '\n' && data.back() != '\r';
    // An editor's byte-order mark is no part of the first line: left on, it
    // hides that line's key from every reader.
    if (data.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) data.erase(0, kUtf8Bom.size());
    if (!IsValidUtf8(data)) data = DecodeTextFile(data);
    // The longest line, when it is long, takes the text itself instead of a
    // copy (kTakeLineFrom).
    size_t longStart = 0, longLen = 0;
    for (size_t start = 0; start < data.size();) {
        size_t len = 0;
        const size_t end = LineSpan(data, start, len);
        if (len > longLen) longStart = start, longLen = len;
        start = end + 1;
    }
    const bool take = longLen >= kTakeLineFrom;
    size_t takenIndex = 0;
    for (size_t start = 0; start < data.size();) {
        size_t len = 0;
        const size_t end = LineSpan(data, start, len);
        if (take && start == longStart) {
            takenIndex = lines.size();
            lines.emplace_back();
        } else {
            lines.push_back(data.substr(start, len));
        }
        start = end + 1;
    }
    if (take) {
        data.resize(longStart + longLen);
        data.erase(0, longStart);
        lines[takenIndex] = std::move(data);
    }
    return 0;
}

size_t SkipByteOrderMark(int fd) {
    char mark[3];
    if (::pread(fd, mark, sizeof mark, 0) == 3 && kUtf8Bom.compare(0, 3, mark, 3) == 0 && ::lseek(fd, 3, SEEK_SET) == 3)
        return 3;
    return 0;
}

int KeepBackup(const std::string& path, const std::string& backup) {
    if (!FileExists(path)) return 0;
    std::string data;
    if (int err = ReadFileContent(path, data); err != 0) return err;
    ::chmod(backup.c_str(), 0644);
    if (int err = RemoveFileIfPresent(backup); err != 0) return err;
    return ReplaceFileContent(backup, data, true);
}

int KeepAside(const std::string& path, std::string& kept) {
    // A bound only against a folder full of old copies; each one is kept.
    for (int n = 1; n <= 9999; ++n) {
        const std::string name = path + ".damaged" + (n > 1 ? std::to_string(n) : "");
        if (FileExists(name)) continue;
        if (int err = RenameFile(path, name); err != 0) return err;
        kept = name;
        return 0;
    }
    return EEXIST;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

int RemoveFileIfPresent(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return errno;
    return 0;
}

int RenameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string SystemErrorText(int error) {
    char buf[256];
    // The GNU variant may return a static text instead of filling buf.
    const char* text = strerror_r(error, buf, sizeof buf);
    return text ? text : "error " + std::to_string(error);
}

}  // namespace tolvex
