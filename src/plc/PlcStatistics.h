#pragma once
#include <string>
#include <utility>
#include <vector>

#include "base/Operator.h"

namespace tolvex {

// Non-overlapping occurrences of `pattern` in `text`, letter case ignored;
// 0 for an empty pattern.
int CountOccurrences(const std::string& pattern, const std::string& text);

// The usage figures of the loaded events, by the display that shows each.
std::vector<std::pair<Display, int>> PlcStatistics();

// Shows the figures in the configuration dialog's PLC statistics box.
void ShowPlcStatistics();

}  // namespace tolvex
