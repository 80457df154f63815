#pragma once
#include <string>

namespace tolvex {

// Answers the main link received and nobody took: one that came while
// another exchange's answer was awaited, one read by the late-answer drain,
// or what a write threw away before sending. Each line goes to the
// communication log as " [MAIN] ; ===Dropped=== " and the text, so that
// no answer disappears without a trace.
void LogDroppedInput(const std::string& received);

}  // namespace tolvex
