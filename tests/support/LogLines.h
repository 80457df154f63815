#pragma once
// The logs' lines as a test compares them: oldest first, time stamps cut off.
#include <string>
#include <vector>

#include "base/Log.h"

namespace tolvex::test {

// The system log's lines without their "[time] " stamps.
inline std::vector<std::string> SysLines() {
    std::vector<std::string> lines;
    for (const std::string& line : Log.SysRing().InOrder()) {
        const size_t end = line.find("] ");
        lines.push_back(end == std::string::npos ? line : line.substr(end + 2));
    }
    return lines;
}

// The system log holds exactly this line.
inline bool Logged(const std::string& text) {
    for (const std::string& line : SysLines())
        if (line == text) return true;
    return false;
}

// The system log's lines (stamps kept) that contain `part`.
inline std::vector<std::string> SysLinesWith(const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : Log.SysRing().InOrder())
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

// The newest such line, stamp kept (empty when none): the log outlives a
// test in its process, so a step that waits for a line to come compares
// with the newest one before it, not with none.
inline std::string NewestSysLineWith(const std::string& part) {
    const std::vector<std::string> found = SysLinesWith(part);
    return found.empty() ? std::string() : found.back();
}

// Some line of the system log contains `part`.
inline bool LoggedWith(const std::string& part) { return !SysLinesWith(part).empty(); }

// The communication log's lines without their "[time]" stamps (the text
// follows the bracket directly there).
inline std::vector<std::string> ComLines() {
    std::vector<std::string> lines;
    for (const std::string& line : Log.ComRing().InOrder()) {
        const size_t end = line.find(']');
        lines.push_back(end == std::string::npos ? line : line.substr(end + 1));
    }
    return lines;
}

inline int CountComLines(const std::string& text) {
    int n = 0;
    for (const std::string& line : ComLines()) n += line == text;
    return n;
}

}  // namespace tolvex::test
