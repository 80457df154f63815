#pragma once
#include <functional>
#include <string>

namespace tolvex {

// What a write throws away of what has arrived and not been read: the whole
// lines, and an unfinished line together with its rest. A line comes in
// pieces when a network delivers it in two segments or a unit pauses while
// sending it; the rest of one whose start was thrown away, taken alone, would
// pass for a line of its own and be read as the next line's answer.
class DroppedLines {
public:
    // Takes what has arrived: returns the lines it completes or holds whole
    // (each with its CR) and keeps an unfinished line until its rest comes.
    std::string Drop(const std::string& arrived);
    // A line read (without its CR) is the rest of a dropped line: `whole` is
    // then that line, which nobody reads.
    bool IsRest(const std::string& line, std::string& whole);
    void Clear() {
        unfinished_.clear();
        waiting_ = false;
    }

private:
    std::string unfinished_;
    bool waiting_ = false;
};

// What a link received, cut into lines at their CR. A read takes one line
// and leaves the rest for the next read: two answers that arrive together
// are two answers, never one text. What follows the last CR waits for the
// rest of its line.
class LineFramer {
public:
    void Feed(const std::string& bytes) { pending_ += bytes; }
    // The next whole line, without its CR; false when none has arrived yet.
    // The rest of a line that was dropped is never one (TakeDropped).
    bool TakeLine(std::string& line);
    // Forgets everything received so far: a new connection owes nothing of
    // an earlier one.
    void Clear() {
        pending_.clear();
        completed_.clear();
        drops_.Clear();
    }
    // Before a new command is written whatever has arrived belongs to an
    // earlier exchange: the whole lines are returned to be logged, an
    // unfinished one waits for its rest (TakeDropped).
    std::string DropArrived();
    // The dropped lines whose rest came since the last call, each with its CR.
    std::string TakeDropped() {
        std::string lines;
        lines.swap(completed_);
        return lines;
    }

private:
    std::string pending_;
    std::string completed_;
    DroppedLines drops_;
};

// Reads what the device has received, waiting at most waitMs for the first
// bytes; false when the device failed (the read then ends at once).
using LinkFetch = std::function<bool(int waitMs, std::string& got)>;

// One line within timeoutMs. On a time-out or a device failure the text is
// empty and the characters received stay in the framer: they begin the
// next line read. The rest of a dropped line that comes meanwhile is logged
// as dropped (comm/link/DroppedInput).
bool ReadFramedLine(LineFramer& framer, int timeoutMs, std::string& text, const LinkFetch& fetch);

}  // namespace tolvex
