#include "comm/link/LineFramer.h"

#include <algorithm>
#include <cstdint>

#include "platform/Clock.h"

namespace tolvex {
namespace {

// Longest single wait inside a read: keeps the loop following the program's
// clock (a test's clock too) instead of sleeping in the kernel.
constexpr int kPollSliceMs = 20;

}  // namespace

bool LineFramer::TakeLine(std::string& line) {
    const size_t cr = pending_.find('\r');
    if (cr == std::string::npos) return false;
    line.assign(pending_, 0, cr);
    pending_.erase(0, cr + 1);
    return true;
}

bool ReadFramedLine(LineFramer& framer, int timeoutMs, std::string& text, const LinkFetch& fetch) {
    text.clear();
    const uint64_t start = GetTickCount64ms();
    const uint64_t limit = timeoutMs < 0 ? 0 : static_cast<uint64_t>(timeoutMs);
    for (;;) {
        if (framer.TakeLine(text)) return true;
        const uint64_t elapsed = GetTickCount64ms() - start;
        const int wait = elapsed >= limit ? 0 : static_cast<int>(std::min<uint64_t>(limit - elapsed, kPollSliceMs));
        std::string got;
        if (!fetch(wait, got)) return false;
        framer.Feed(got);
        if (framer.TakeLine(text)) return true;
        if (GetTickCount64ms() - start > limit) return false;
    }
}

}  // namespace tolvex
