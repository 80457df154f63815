#include "platform/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/FileOps.h"

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace tolvex {
namespace {
constexpr size_t kChunk = 1 << 20;
// For a pipe or a device, whose size is not known before it is read.
constexpr size_t kUnknownSizeChunk = 64 << 10;
constexpr size_t kCountPiece = 64 << 10;
}  // namespace

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

int LineReader::Open(const std::string& path) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    error_ = fd_ < 0 ? errno : 0;
    eof_ = fd_ < 0;
    begin_ = end_ = 0;
    fileSize_ = bytesRead_ = 0;
    if (fd_ < 0) return error_;
    // One byte beyond the size, so that the read which finds the end needs no
    // larger buffer.
    struct stat st {};
    size_t want = kUnknownSizeChunk;
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
        fileSize_ = static_cast<size_t>(st.st_size);
        want = std::min(kChunk, fileSize_ + 1);
    }
    if (want > capacity_) Grow(want);
    bytesRead_ = SkipByteOrderMark(fd_);
    return error_;
}

// Keeps the bytes read so far, which Fill has moved to the front.
void LineReader::Grow(size_t capacity) {
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    if (end_ > 0) std::memcpy(bigger.get(), buffer_.get(), end_);
    buffer_ = std::move(bigger);
    capacity_ = capacity;
}

// Moves the unread rest to the front and reads more behind it; a line longer
// than the buffer grows it.
bool LineReader::Fill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == capacity_) {
        // Doubling, but no further than the rest of a file of known size
        // needs: a line as long as the file is then held once, not in a
        // buffer of up to twice its size.
        size_t grown = std::max<size_t>(capacity_ * 2, 16);
        if (fileSize_ > 0) grown = std::max(capacity_ + 1, std::min(grown, end_ + Remaining() + 1));
        Grow(grown);
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.get() + end_, capacity_ - end_);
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
        bytesRead_ += static_cast<size_t>(n);
        return true;
    }
}

LineReader::LineEnd LineReader::FindEnd() const {
    const char* from = buffer_.get() + begin_;
    const size_t avail = end_ - begin_;
    const char* lf = static_cast<const char*>(std::memchr(from, '\n', avail));
    const size_t scan = lf ? static_cast<size_t>(lf - from) : avail;
    const char* cr = static_cast<const char*>(std::memchr(from, '\r', scan));
    if (cr) return {static_cast<size_t>(cr - from), '\r'};
    return {scan, lf ? '\n' : '\0'};
}

// A CR as the last byte read may be the first half of a CR LF.
bool LineReader::CrWaitsForNextByte(const LineEnd& e) const {
    return e.mark == '\r' && begin_ + e.len + 1 == end_ && !eof_;
}

void LineReader::PassEnd(const LineEnd& e) {
    begin_ += e.len + 1;
    if (e.mark == '\r' && begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
}

bool LineReader::Next(std::string_view& line) {
    if (!buffer_) return false;
    for (;;) {
        const LineEnd e = FindEnd();
        if (e.mark) {
            if (CrWaitsForNextByte(e) && Fill()) continue;
            line = std::string_view(buffer_.get() + begin_, e.len);
            PassEnd(e);
            return true;
        }
        if (!Fill()) {
            if (error_ != 0 || begin_ == end_) return false;
            line = std::string_view(buffer_.get() + begin_, end_ - begin_);
            begin_ = end_;
            return true;
        }
    }
}

bool LineReader::Next(std::string& line) {
    line.clear();
    return Take(&line);
}

// A few bytes beyond the line: a reader that appends an end mark to it
// does not move the whole line for that.
constexpr size_t kAppendRoom = 16;

bool LineReader::Take(std::string* line) {
    if (!buffer_) return false;
    bool took = false;
    for (;;) {
        const LineEnd e = FindEnd();
        const char* from = buffer_.get() + begin_;
        if (e.mark && CrWaitsForNextByte(e)) {
            // The CR stays in the buffer until the next byte is read.
            if (line) line->append(from, e.len);
            begin_ += e.len;
            took = true;
            if (Fill()) continue;
            PassEnd({0, '\r'});
            return true;
        }
        if (e.mark) {
            if (line) line->append(from, e.len);
            PassEnd(e);
            return true;
        }
        if (e.len > 0) {
            if (line && !took && fileSize_ > 0) line->reserve(e.len + Remaining() + kAppendRoom);
            if (line) line->append(from, e.len);
            begin_ = end_;
            took = true;
        }
        if (!Fill()) return error_ == 0 && took;
    }
}

namespace {

// LFs in a piece, and whether it holds a CR, in one pass without a branch
// per byte: byte-wide sums over short runs, which the compiler turns into
// vector code, where a search per line would cost a call for each.
long long CountLf(const char* p, size_t n, bool& holdsCr) {
    constexpr size_t kRun = 255;  // what a byte-wide sum holds
    long long lf = 0;
    unsigned cr = 0;
    size_t i = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    // Sixteen bytes a step where the processor has it, the sums of up to
    // 255 steps added up at once: a quarter of the compiler's steps.
    const __m128i lfByte = _mm_set1_epi8('\n');
    const __m128i crByte = _mm_set1_epi8('\r');
    __m128i crSeen = _mm_setzero_si128();
    while (i + 16 <= n) {
        __m128i sums = _mm_setzero_si128();
        for (size_t steps = std::min(kRun, (n - i) / 16); steps > 0; --steps, i += 16) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(w, lfByte));
            crSeen = _mm_or_si128(crSeen, _mm_cmpeq_epi8(w, crByte));
        }
        const __m128i total = _mm_sad_epu8(sums, _mm_setzero_si128());
        lf += _mm_cvtsi128_si64(total) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total));
    }
    cr = static_cast<unsigned>(_mm_movemask_epi8(crSeen));
#endif
    while (i < n) {
        const size_t m = std::min(kRun, n - i);
        unsigned char runLf = 0, runCr = 0;
        for (size_t k = 0; k < m; ++k) {
            runLf += p[i + k] == '\n';
            runCr |= p[i + k] == '\r';
        }
        lf += runLf;
        cr |= runCr;
        i += m;
    }
    holdsCr = cr != 0;
    return lf;
}

// Line ends in a piece of the file: each LF, each CR, an LF right after a CR
// (also across pieces) not again. `afterCr` carries over to the next piece.
long long CountEnds(const char* p, size_t n, bool& afterCr) {
    bool holdsCr;
    const long long lf = CountLf(p, n, holdsCr);
    // The usual file: LF only.
    if (!afterCr && !holdsCr) return lf;
    long long ends = 0;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == '\n') {
            if (!afterCr) ++ends;
            afterCr = false;
        } else if (p[i] == '\r') {
            ++ends;
            afterCr = true;
        } else {
            afterCr = false;
        }
    }
    return ends;
}

}  // namespace

// The count needs no lines cut out, only their ends: a bulk pass over the
// file, which a load makes before its reading pass, costs a fraction of it.
// Its pieces are small: a buffer that stays in the cache and, once the heap
// has had it, costs no fresh pages, which are dear on some systems (a
// megabyte of them cost more than counting a million lines).
long long CountTextLines(const std::string& path, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    error = 0;
    SkipByteOrderMark(fd);
    const auto buffer = std::make_unique_for_overwrite<char[]>(kCountPiece);
    long long lines = 0;
    bool afterCr = false;
    char last = '\n';  // an empty file ends no line
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kCountPiece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            break;
        }
        if (n == 0) break;
        lines += CountEnds(buffer.get(), static_cast<size_t>(n), afterCr);
        last = buffer[static_cast<size_t>(n) - 1];
    }
    ::close(fd);
    if (error != 0) return -1;
    // A last line without its end still counts.
    return last != '\n' && last != '\r' ? lines + 1 : lines;
}

}  // namespace tolvex
