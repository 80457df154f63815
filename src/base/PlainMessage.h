#pragma once
#include <string>

namespace tolvex {

// The operating system's plain message box (one OK button, no kind, no
// picture), as opposed to the program's own message box. Asked through the
// operator seam as the dialog "ShowMessage".
constexpr const char* PlainMessageName = "ShowMessage";
void ShowPlainMessage(const std::string& text);

}  // namespace tolvex
