#include "platform/LineReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tolvex {
namespace {
constexpr size_t kChunk = 1 << 20;
}

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

int LineReader::Open(const std::string& path) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    error_ = fd_ < 0 ? errno : 0;
    eof_ = fd_ < 0;
    buffer_.resize(kChunk);
    begin_ = end_ = 0;
    return error_;
}

// Moves the unread rest to the front and reads more behind it; a line longer
// than the buffer grows it.
bool LineReader::Fill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            eof_ = true;
            return false;
        }
        if (n == 0) {
            eof_ = true;
            return false;
        }
        end_ += static_cast<size_t>(n);
        return true;
    }
}

bool LineReader::Next(std::string_view& line) {
    for (;;) {
        const char* from = buffer_.data() + begin_;
        const size_t avail = end_ - begin_;
        const char* lf = static_cast<const char*>(std::memchr(from, '\n', avail));
        const size_t scan = lf ? static_cast<size_t>(lf - from) : avail;
        const char* cr = static_cast<const char*>(std::memchr(from, '\r', scan));
        if (cr) {
            const size_t len = static_cast<size_t>(cr - from);
            // A CR as the last byte read may be the first half of a CR LF.
            if (len + 1 == avail && !eof_ && Fill()) continue;
            line = std::string_view(buffer_.data() + begin_, len);
            begin_ += len + 1;
            if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
            return true;
        }
        if (lf) {
            line = std::string_view(from, scan);
            begin_ += scan + 1;
            return true;
        }
        if (!Fill()) {
            if (error_ != 0 || begin_ == end_) return false;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            return true;
        }
    }
}

long long CountTextLines(const std::string& path, int& error) {
    LineReader reader;
    error = reader.Open(path);
    if (error != 0) return -1;
    long long lines = 0;
    std::string_view line;
    while (reader.Next(line)) ++lines;
    error = reader.Error();
    return error != 0 ? -1 : lines;
}

}  // namespace tolvex
