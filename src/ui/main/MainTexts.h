#pragma once
#include <array>
#include <string>

namespace tolvex {

// The main window's built-in texts: dialog titles, progress texts, state and
// lock-cause names, column headers and labels, in a fixed order that the
// language file follows when it replaces them. Trailing blanks belong to the texts.
inline constexpr int kMainTextCount = 106;
extern std::array<std::string, kMainTextCount> MainTexts;

// Puts the built-in Czech texts into MainTexts.
void InitMainTexts();

}  // namespace tolvex
