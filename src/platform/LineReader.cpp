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
        if (const void* nl = std::memchr(from, '\n', end_ - begin_)) {
            const size_t len = static_cast<size_t>(static_cast<const char*>(nl) - from);
            line = std::string_view(from, len);
            begin_ += len + 1;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            return true;
        }
        if (!Fill()) {
            if (error_ != 0 || begin_ == end_) return false;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            return true;
        }
    }
}

long long CountTextLines(const std::string& path, int& error) {
    error = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    std::string buf(kChunk, '\0');
    long long lines = 0;
    char last = '\n';
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            return -1;
        }
        if (n == 0) break;
        for (const char* p = buf.data(); (p = static_cast<const char*>(
                                              std::memchr(p, '\n', static_cast<size_t>(buf.data() + n - p)))) != nullptr;
             ++p)
            ++lines;
        last = buf[static_cast<size_t>(n) - 1];
    }
    ::close(fd);
    if (last != '\n') ++lines;
    return lines;
}

}  // namespace tolvex
