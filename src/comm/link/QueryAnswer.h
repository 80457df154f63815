#pragma once
#include <string>

namespace tolvex {

// The line has the form of a repeat-query answer (a leading LF aside):
// status, "," and "!" with the echo.
bool IsQueryAnswer(const std::string& line);

}  // namespace tolvex
