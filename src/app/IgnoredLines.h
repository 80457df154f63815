#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The memo of the ignored-lines window ("TFormIgnore"): what a program
// reader could not use. The reader clears it, adds lines and shows it.
const std::vector<std::string>& IgnoredLines();
void ClearIgnoredLines();
void AddIgnoredLine(const std::string& line);
// Shows the window modally through the operator seam (the lines go as the
// question's items).
void ShowIgnoredLines();

}  // namespace tolvex
