#include "comm/DroppedInput.h"

#include "app/Log.h"

namespace tolvex {

void LogDroppedInput(const std::string& received) {
    std::string line;
    auto flush = [&line] {
        if (!line.empty()) Log.AddComLog(" [MAIN] ; ===Dropped=== " + line);
        line.clear();
    };
    for (char c : received) {
        if (c == '\r') flush();
        // A log entry is one line: a leading LF of an answer has no place in it.
        else if (c != '\n') line += c;
    }
    flush();
}

}  // namespace tolvex
