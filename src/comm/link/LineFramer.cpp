#include "comm/link/LineFramer.h"

#include <algorithm>
#include <cstdint>

#include "comm/link/DroppedInput.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

// Longest single wait inside a read: keeps the loop following the program's
// clock (a test's clock too) instead of sleeping in the kernel.
constexpr int kPollSliceMs = 20;
// An unfinished line is kept only for the log: a peer that never ends its
// line must not make it grow without bound.
constexpr size_t kMaxUnfinished = 256;

}  // namespace

std::string DroppedLines::Drop(const std::string& arrived) {
    std::string lines;
    size_t from = 0;
    for (size_t cr; (cr = arrived.find('\r', from)) != std::string::npos; from = cr + 1) {
        const std::string line = arrived.substr(from, cr - from);
        std::string whole;
        lines += (IsRest(line, whole) ? whole : line) + "\r";
    }
    const std::string tail = arrived.substr(from);
    // An LF alone begins no line: units may send it before their answer.
    if (waiting_ || tail.find_first_not_of('\n') != std::string::npos) {
        unfinished_ += tail;
        if (unfinished_.size() > kMaxUnfinished) unfinished_.resize(kMaxUnfinished);
        waiting_ = true;
    }
    return lines;
}

bool DroppedLines::IsRest(const std::string& line, std::string& whole) {
    if (!waiting_) return false;
    whole = unfinished_ + line;
    Clear();
    return true;
}

bool LineFramer::TakeLine(std::string& line) {
    for (;;) {
        const size_t cr = pending_.find('\r');
        if (cr == std::string::npos) return false;
        line.assign(pending_, 0, cr);
        pending_.erase(0, cr + 1);
        std::string whole;
        if (!drops_.IsRest(line, whole)) return true;
        completed_ += whole + "\r";
        line.clear();
    }
}

std::string LineFramer::DropArrived() {
    std::string arrived;
    arrived.swap(pending_);
    return drops_.Drop(arrived);
}

bool ReadFramedLine(LineFramer& framer, int timeoutMs, std::string& text, const LinkFetch& fetch) {
    text.clear();
    const uint64_t limit = timeoutMs < 0 ? 0 : static_cast<uint64_t>(timeoutMs);
    auto take = [&framer, &text] {
        const bool taken = framer.TakeLine(text);
        LogDroppedInput(framer.TakeDropped());
        return taken;
    };
    if (take()) return true;
    // The first fetch waits the whole slice without asking the clock how
    // much is left: a job reads several answers a line.
    const uint64_t start = GetTickCount64ms();
    uint64_t elapsed = 0;
    for (;;) {
        const int wait = elapsed >= limit ? 0 : static_cast<int>(std::min<uint64_t>(limit - elapsed, kPollSliceMs));
        std::string got;
        if (!fetch(wait, got)) return false;
        framer.Feed(got);
        if (take()) return true;
        elapsed = GetTickCount64ms() - start;
        if (elapsed > limit) return false;
    }
}

}  // namespace tolvex
