#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The memo of the ignored-lines window ("TFormIgnore"): what a program
// reader could not use. The reader clears it, adds lines and shows it.
const std::vector<std::string>& IgnoredLines();
void ClearIgnoredLines();
void AddIgnoredLine(const std::string& line);
// The window's question; its lines go as the question's items.
constexpr const char* IgnoreDialogName = "TFormIgnore";
// Shows the memo's lines modally through the operator seam.
void ShowIgnoredLines();
// Shows the given lines; asks only when there are any. Returns the dialog's
// result, or 0 when nothing was shown.
int ShowIgnoredLines(const std::vector<std::string>& lines);

}  // namespace tolvex
