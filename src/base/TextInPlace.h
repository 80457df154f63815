#pragma once
#include <string>

namespace tolvex {

// Trim and UpperCaseStr (base/TextHelpers.h) on the text itself, for a line
// too long to copy.
void TrimInPlace(std::string& text);
void UpperCaseInPlace(std::string& text);

}  // namespace tolvex
