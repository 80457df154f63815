#pragma once
#include <functional>
#include <string>

namespace tolvex {

// What a link received, cut into lines at their CR. A read takes one line
// and leaves the rest for the next read: two answers that arrive together
// are two answers, never one text. What follows the last CR waits for the
// rest of its line.
class LineFramer {
public:
    void Feed(const std::string& bytes) { pending_ += bytes; }
    // The next whole line, without its CR; false when none has arrived yet.
    bool TakeLine(std::string& line);
    // Forgets everything received so far: before a new command is written,
    // whatever is waiting belongs to an earlier exchange.
    void Clear() { pending_.clear(); }
    // Everything received and not yet read, forgotten as by Clear.
    std::string TakeAll() {
        std::string all;
        all.swap(pending_);
        return all;
    }

private:
    std::string pending_;
};

// Reads what the device has received, waiting at most waitMs for the first
// bytes; false when the device failed (the read then ends at once).
using LinkFetch = std::function<bool(int waitMs, std::string& got)>;

// One line within timeoutMs. On a time-out or a device failure the text is
// empty and the characters received stay in the framer: they begin the
// next line read.
bool ReadFramedLine(LineFramer& framer, int timeoutMs, std::string& text, const LinkFetch& fetch);

}  // namespace tolvex
