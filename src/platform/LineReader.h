#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tolvex {

// Reads a text file line by line through one reused buffer, so a file of
// any size costs only the buffer, and a small file only what it holds: the
// buffer is sized by the file (at most 1 MiB, more only for a longer line)
// and never cleared, since every byte of it is read before it is looked at. A line ends with LF, CR LF or a lone CR
// (as files from Windows tools may have it); a last line without its end
// still counts.
class LineReader {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // 0 or the system's error number.
    int Open(const std::string& path);
    // The next line (valid until the next call); false at the end or on a
    // read error (Error() tells which).
    bool Next(std::string_view& line);
    // The same into the caller's string, which the caller may change: a line
    // longer than the buffer goes straight into it (sized once by what the
    // file has left), and the buffer does not grow, so a file of one huge
    // line is held once. Not to be mixed with the other form on one file.
    bool Next(std::string& line);
    // The next line appended to `line`, or passed over when it is null.
    bool Take(std::string* line);
    int Error() const { return error_; }

private:
    // Where the line that starts at the read position ends in what was
    // read: its length and the character that ends it ('\n', '\r', or 0
    // when no end was read yet).
    struct LineEnd {
        size_t len;
        char mark;
    };
    LineEnd FindEnd() const;
    bool CrWaitsForNextByte(const LineEnd& e) const;
    void PassEnd(const LineEnd& e);
    bool Fill();
    void Grow(size_t capacity);
    int fd_ = -1;
    int error_ = 0;
    bool eof_ = false;
    // The file's size when it is a regular file (0: not known), and the bytes
    // read so far: a line longer than the buffer needs room for at most the rest.
    size_t fileSize_ = 0;
    size_t bytesRead_ = 0;
    size_t Remaining() const { return fileSize_ > bytesRead_ ? fileSize_ - bytesRead_ : 0; }
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;
    size_t begin_ = 0;
    size_t end_ = 0;
};

// Lines of a text file counted as LineReader reads them; -1 (and `error`
// set) when the file cannot be read.
long long CountTextLines(const std::string& path, int& error);

}  // namespace tolvex
